/*
 * Measures and draws a label's text through the shared text measurer. measure gives the natural
 * size for a wrap width, and shownLines lays out, caches and positions the lines actually drawn in
 * the bounds. Setters compare before storing, so an unchanged value never invalidates the
 * intrinsic size, and a text change also drops the cached lines. A wrapping label without a
 * preferred width measures at its bounds width, so a width change invalidates it again.
 */
#include "platform/ui/views/Label.h"

#include "platform/ui/text/VisibleText.h"
#include "platform/ui/views/Canvas.h"
#include "platform/ui/views/Screen.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Rounds a length up to whole device pixels so that measured text is never clipped.
double ceilToPixel(double v) {
    double scale = Screen::main().scale();
    // The 1e-9 stops float error from adding a whole pixel: at scale 2, a width of 10.5000000001
    // still gives 10.5, not 11.
    return std::ceil(v * scale - 1e-9) / scale;
}

} // namespace

Label::Label() {
    setUserInteractionEnabled(false);
}

Label::Label(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void Label::setText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        shown_.reset();
        invalidateIntrinsicContentSize();
    }
}

void Label::setFont(Font font) {
    if (!(font == font_)) {
        font_ = font;
        invalidateIntrinsicContentSize();
    }
}

void Label::setNumberOfLines(int lines) {
    // Negative counts become 0, which means no limit.
    lines = std::max(lines, 0);
    if (lines != numberOfLines_) {
        numberOfLines_ = lines;
        invalidateIntrinsicContentSize();
    }
}

void Label::setLineSpacing(double spacing) {
    if (spacing != lineSpacing_) {
        lineSpacing_ = spacing;
        invalidateIntrinsicContentSize();
    }
}

void Label::setKern(double kern) {
    if (kern != kern_) {
        kern_ = kern;
        invalidateIntrinsicContentSize();
    }
}

void Label::setPreferredMaxLayoutWidth(double width) {
    if (width != preferredMaxLayoutWidth_) {
        preferredMaxLayoutWidth_ = width;
        invalidateIntrinsicContentSize();
    }
}

TextStyle Label::style(double maxWidth) const {
    TextAlignment alignment = alignment_;
    // Natural and justified alignment are laid out as left alignment.
    if (alignment == TextAlignment::Natural || alignment == TextAlignment::Justified) {
        alignment = TextAlignment::Left;
    }
    return {font_, std::max(maxWidth, 0.0), numberOfLines_, lineSpacing_, kern_, alignment};
}

Size Label::measure(double maxWidth) const {
    if (text_.empty()) {
        return {0, 0};
    }
    Size size = TextMeasurer::shared().size(text_, style(maxWidth));
    double width = ceilToPixel(size.width);
    // Rounding up to pixels may pass the wrap width by a fraction, so the width is clamped back to
    // it.
    if (maxWidth > 0) {
        width = std::min(width, maxWidth);
    }
    return {width, ceilToPixel(size.height)};
}

Size Label::intrinsicContentSize() const {
    // A single-line label measures unwrapped, whatever its width.
    if (numberOfLines_ == 1) {
        return measure(0);
    }
    // A multi-line label wraps at the preferred width when one is set, and otherwise at its
    // current bounds width.
    return measure(preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : bounds().width());
}

void Label::boundsSizeDidChange() {
    double width = bounds().width();
    // measuredWidth_ remembers the last width seen, so a change of height alone does not
    // invalidate the natural size.
    if (numberOfLines_ != 1 && preferredMaxLayoutWidth_ <= 0 && width != measuredWidth_) {
        measuredWidth_ = width;
        invalidateIntrinsicContentSize();
    }
}

Size Label::sizeThatFits(Size size) const {
    return measure(numberOfLines_ == 1 ? 0 : size.width);
}

const TextLayout& Label::shownLines() const {
    Rect b = bounds();
    TextStyle s = style(b.width());
    TextMeasurer& measurer = TextMeasurer::shared();
    double step = measurer.lineHeight(font_) + lineSpacing_;
    // This is the number of lines that fit the height, at least 1. With a 20-point line and
    // spacing 4, a height of 68 gives floor((68 + 4) / 24) = 3, because n lines take n lines plus
    // n - 1 gaps.
    int fitting =
        std::max(1, static_cast<int>(std::floor((b.height() + lineSpacing_) / step + 1e-9)));
    // An unlimited count, or a limit above what fits, is capped to the fitting count.
    if (s.numberOfLines == 0 || s.numberOfLines > fitting) {
        s.numberOfLines = fitting;
    }
    // The cached layout is reused while the effective style and the bounds are unchanged; setText
    // clears it when the text changes.
    if (shown_ && shown_->style == s && shown_->bounds == b) {
        return shown_->layout;
    }
    TextLayout layout = VisibleText::head(text_, s);
    // Centres the block of lines vertically. A block taller than the bounds gets a negative offset
    // and reaches above them.
    double dy = b.y() + (b.height() - layout.size.height) / 2;
    for (TextLine& line : layout.lines) {
        line.x += b.x();
        line.top += dy;
        line.baseline += dy;
    }
    shown_ = Shown{s, b, std::move(layout)};
    return shown_->layout;
}

Rect Label::ownContentRect() const {
    Rect rect = View::ownContentRect();
    if (!hasOwnContent()) {
        return rect;
    }
    Rect b = bounds();
    for (const TextLine& line : shownLines().lines) {
        // The lines are in bounds coordinates, so subtracting the bounds origin puts them in the
        // same space as View::ownContentRect.
        rect = rect.united({line.x - b.x(), line.top - b.y(), line.width, line.height});
    }
    return rect;
}

void Label::draw(Canvas& canvas) const {
    if (hasOwnContent()) {
        // The lines are in bounds coordinates.
        canvas.drawText(shownLines(), font_, kern_, {-bounds().x(), -bounds().y()}, textColor_);
    }
}

void Label::describe(std::string& out) const {
    if (!text_.empty()) {
        out += ' ';
        appendQuoted(out, text_);
    }
}

} // namespace ui
