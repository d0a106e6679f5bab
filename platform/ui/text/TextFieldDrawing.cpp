#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/text/VisibleText.h"
#include "platform/ui/views/Canvas.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A secure text's dots, in ems of the field's font: the font's bullet is a full-width glyph, so
// they are drawn as round dots at a fixed pitch, as a phone draws them.
constexpr double dotPitchEm = 0.6;
constexpr double dotDiameterEm = 0.35;

// Left edge of content `width` wide in `room` after `left`: aligned when it fits, else pushed
// left so that its end stays in view.
double startOf(double width, double left, double room, TextAlignment alignment) {
    if (width > room) {
        return left + room - width;
    }
    switch (alignment) {
    case TextAlignment::Center:
        return left + (room - width) / 2;
    case TextAlignment::Right:
        return left + room - width;
    default:
        return left;
    }
}

} // namespace

void TextField::draw(Canvas& canvas) const {
    Rect b = bounds();
    Rect textArea = textRect();
    Rect area(textArea.x() - b.x(), textArea.y() - b.y(), textArea.width(), textArea.height());
    if (area.isEmpty()) {
        return;
    }
    TextMeasurer& measurer = TextMeasurer::shared();
    double lineHeight = measurer.lineHeight(font_);
    double top = area.y() + (area.height() - lineHeight) / 2;
    double caretWidth = editing_ ? caretPixels / canvas.pixelScale() : 0;
    double room = area.width() - caretWidth;
    TextStyle style{font_, 0, 1};

    // Past what fills the field, only the count of dots matters: they are all left of it.
    const double dotPitch = font_.pointSize * dotPitchEm;
    const std::size_t dotCount =
        secure_
            ? VisibleText::graphemesUpTo(
                  text_, static_cast<std::size_t>(std::ceil(std::max(room, 0.0) / dotPitch)) + 2)
            : 0;
    TextLayout shown = measurer.layout(
        secure_ ? std::string() : std::string(VisibleText::tail(text_, style, room)), style);
    TextLayout marked = measurer.layout(displayedMarkedText(), style);
    double shownWidth = secure_ ? static_cast<double>(dotCount) * dotPitch : shown.size.width;
    double width = shownWidth + marked.size.width;
    double x = startOf(width, area.x(), room, alignment_);

    canvas.save();
    canvas.clipToRect(area);
    if (dotCount == 0 && shown.lines.empty() && marked.lines.empty()) {
        // A placeholder too long for the field ends in "…" instead of scrolling.
        style.maxWidth = room;
        TextLayout placeholder = measurer.layout(placeholder_, style);
        double at = startOf(placeholder.size.width, area.x(), room, alignment_);
        canvas.drawText(placeholder, font_, 0, {at, top}, placeholderColor);
    } else {
        if (secure_) {
            const double radius = font_.pointSize * dotDiameterEm / 2;
            for (std::size_t i = 0; i < dotCount; ++i) {
                double cx = x + (static_cast<double>(i) + 0.5) * dotPitch;
                double cy = top + lineHeight / 2;
                canvas.fillEllipse({cx - radius, cy - radius, 2 * radius, 2 * radius}, textColor_,
                                   {});
            }
        } else {
            canvas.drawText(shown, font_, 0, {x, top}, textColor_);
        }
        if (!marked.lines.empty()) {
            double markedX = x + shownWidth;
            canvas.drawText(marked, font_, 0, {markedX, top}, textColor_);
            canvas.fillRect({markedX, top + lineHeight - 1, marked.size.width, 1}, textColor_);
        }
    }
    if (caretWidth > 0) {
        canvas.fillRect({x + width, top, caretWidth, lineHeight}, caretColor);
    }
    canvas.restore();
}

void TextField::describe(std::string& out) const {
    if (!text_.empty()) {
        out += " text=";
        appendQuoted(out, displayedText());
    } else if (!placeholder_.empty()) {
        out += " placeholder=";
        appendQuoted(out, placeholder_);
    }
}

} // namespace ui
