/*
 * Draws the field's text area and writes its description. draw clips to the text area, takes the
 * visible line from shown(), then paints, in order, either the placeholder or the selection
 * highlight, the text or dots, and the composition underline, and lastly the caret. describe
 * appends the displayed text, or else the placeholder.
 */
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Canvas.h"

namespace ui {

void TextField::draw(Canvas& canvas) const {
    Rect b = bounds();
    Rect textArea = textRect();
    // textRect is in bounds coordinates, so the bounds origin is subtracted: with bounds at (0,
    // 10) and textRect at (30, 10), the clip is at (30, 0).
    Rect area(textArea.x() - b.x(), textArea.y() - b.y(), textArea.width(), textArea.height());
    if (area.isEmpty()) {
        return;
    }
    TextMeasurer& measurer = TextMeasurer::shared();
    double caretWide = caretWidth(canvas.pixelScale());
    Shown line = shown(caretWide);
    TextStyle style{font_, 0, 1};

    canvas.save();
    canvas.clipToRect(area);
    if (line.text.empty()) {
        // A placeholder too long for the field ends in "…" instead of scrolling.
        style.maxWidth = line.room;
        TextLayout placeholder = measurer.layout(placeholder_, style);
        // A placeholder that fits is placed with line.x as its alignment point: centred text
        // starts half its width left of it, right-aligned text its whole width left.
        double at = placeholder.size.width > line.room
                        ? line.left
                        : line.x - (alignment_ == TextAlignment::Center ? placeholder.size.width / 2
                                    : alignment_ == TextAlignment::Right ? placeholder.size.width
                                                                         : 0);
        canvas.drawText(placeholder, font_, 0, {at, line.top}, placeholderColor_);
    } else {
        TextEditor::Selection selection = editor_.selection();
        if (!selection.empty()) {
            double from = xOf(line, selection.start());
            double to = xOf(line, selection.end());
            canvas.fillRect({from, line.top, to - from, line.lineHeight}, selectionColor);
        }
        if (secure_) {
            const double pitch = font_.pointSize * dotPitchEm;
            const double radius = font_.pointSize * dotDiameterEm / 2;
            // The dot count is the laid-out width over the pitch, rounded: at 17 points the pitch
            // is 10.2, so a width of 51 gives 5 dots.
            const std::size_t count = line.width / pitch + 0.5;
            for (std::size_t i = 0; i < count; ++i) {
                double cx = line.x + (static_cast<double>(i) + 0.5) * pitch;
                double cy = line.top + line.lineHeight / 2;
                canvas.fillEllipse({cx - radius, cy - radius, 2 * radius, 2 * radius}, textColor_,
                                   {});
            }
        } else {
            canvas.drawText(measurer.layout(line.text, style), font_, 0, {line.x, line.top},
                            textColor_);
        }
        if (!markedText().empty()) {
            // The composition starts at the caret and is underlined for its byte length, one point
            // high along the line's bottom.
            std::size_t markStart = selection.caret;
            double from = xOf(line, markStart);
            double to = xOf(line, markStart + markedText().size());
            canvas.fillRect({from, line.top + line.lineHeight - 1, to - from, 1}, textColor_);
        }
    }
    // A caret is drawn only with no selection; over an empty text it sits at line.x.
    if (caretWide > 0 && editor_.selection().empty()) {
        double x = line.text.empty() ? line.x : xOf(line, line.caret);
        canvas.fillRect({x, line.top, caretWide, line.lineHeight}, caretColor);
    }
    canvas.restore();
}

// Secure text is described by its dots, never by its characters.
void TextField::describe(std::string& out) const {
    if (!text().empty()) {
        out += " text=";
        appendQuoted(out, displayedText());
    } else if (!placeholder_.empty()) {
        out += " placeholder=";
        appendQuoted(out, placeholder_);
    }
}

} // namespace ui
