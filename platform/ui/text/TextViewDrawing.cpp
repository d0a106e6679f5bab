/*
 * Draws a text view's content and writes its one-line description. draw takes the cached line
 * layout, shifts the canvas by the content offset and clips to the bounds, then, for each line in
 * view, paints the selection band, the line's text and an underline under the composition. It ends
 * with the caret when editing with nothing selected. Editor offsets are turned into shown offsets
 * first, so the selection and the composition line up with the laid-out text, which holds dots
 * when secure.
 */
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Canvas.h"

#include <algorithm>

namespace ui {

void TextView::draw(Canvas& canvas) const {
    const LineLayout& layout = lines();
    const std::vector<TextLine>& all = layout.lines();
    if (all.empty()) {
        return;
    }
    Point offset = contentOffset();
    Rect b = bounds();
    double step = layout.lineStep();
    double lineHeight = layout.lineHeight();
    canvas.save();
    // Lines are placed in content coordinates; this translation maps them back by the content
    // offset.
    canvas.translate(-offset.x, -offset.y);
    canvas.clipToRect(b);

    TextEditor::Selection selection = editor_.selection();
    std::size_t selectionStart = shownOffset(selection.start());
    std::size_t selectionEnd = shownOffset(selection.end());
    std::size_t markStart = shownOffset(selection.caret);
    // The composition starts at the caret. When secure, markEnd equals markStart, so no underline
    // is drawn.
    std::size_t markEnd = markStart + (secure_ ? 0 : markedText().size());
    // Each line in view, with what of the selection and the composition lies on it.
    std::size_t first = layout.lineAtY(b.y() - inset_.top);
    std::size_t last = layout.lineAtY(b.maxY() - inset_.top);
    TextMeasurer& measurer = TextMeasurer::shared();
    // Clamps an offset to the line, so a selection starting before it begins at its left edge. An
    // offset at the line's start needs no measuring.
    auto xAt = [&](const TextLine& line, std::size_t at) {
        at = std::clamp(at, line.start, line.start + line.text.size());
        return inset_.left + line.x +
               (at == line.start ? 0 : measurer.caretX(line.text, layout.style(), at - line.start));
    };
    for (std::size_t i = first; i <= last && i < all.size(); ++i) {
        const TextLine& line = all[i];
        double top = inset_.top + static_cast<double>(i) * step;
        // A line ends where the next one starts, so characters between lines belong to the earlier
        // line.
        std::size_t lineEnd = i + 1 < all.size() ? all[i + 1].start : line.start + line.length;
        // On the last line the end is inclusive, so a selection ending exactly at the text's end
        // still paints there.
        if (selectionStart < selectionEnd && selectionStart < lineEnd + (i + 1 == all.size()) &&
            selectionEnd > line.start) {
            double from = xAt(line, selectionStart);
            // A selection running on past the line reaches its right edge.
            double to = selectionEnd >= lineEnd && i + 1 < all.size()
                            ? inset_.left + layout.style().maxWidth
                            : xAt(line, selectionEnd);
            canvas.fillRect({from, top, std::max(to - from, 0.0), lineHeight}, selectionColor);
        }
        if (!line.text.empty()) {
            // The line is copied with its top moved to 0 and its baseline made relative to that
            // top, so drawing at `top` puts it in place.
            TextLayout shown;
            shown.lines.push_back(line);
            shown.lines.back().top = 0;
            shown.lines.back().baseline = line.baseline - line.top;
            canvas.drawText(shown, font_, 0, {inset_.left, top}, textColor_);
        }
        if (markStart < markEnd && markStart < lineEnd && markEnd > line.start) {
            double from = xAt(line, markStart);
            double to = xAt(line, markEnd);
            // A one-unit underline along the bottom of the line box, in the text colour.
            canvas.fillRect({from, top + lineHeight - 1, to - from, 1}, textColor_);
        }
    }
    // The width is caretPixels device pixels: at a pixel scale of 2, that is 1 unit.
    if (editing_ && editable_ && selection.empty()) {
        Rect caret = caretRect();
        caret.size.width = caretPixels / canvas.pixelScale();
        canvas.fillRect(caret, caretColor);
    }
    canvas.restore();
}

// Uses displayedText, so a secure view shows its dots, not its text.
void TextView::describe(std::string& out) const {
    out += " text=";
    appendQuoted(out, displayedText());
    if (!editable_) {
        out += " readOnly";
    }
}

} // namespace ui
