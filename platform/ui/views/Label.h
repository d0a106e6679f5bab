#pragma once

#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/View.h"

#include <optional>

namespace ui {

// Shows read-only text in one or more lines.
class Label : public View {
public:
    Label();
    explicit Label(Rect frame);
    std::string className() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    Font font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) {
        textColor_ = color;
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) {
        alignment_ = alignment;
        setNeedsDisplay();
    }
    // 0 means as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    // Extra space between lines and between characters, in points.
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing);
    double kern() const { return kern_; }
    void setKern(double kern);
    // Width at which a multi-line label wraps when measuring its natural size; 0 = none.
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width);

    Size intrinsicContentSize() const override;
    Size sizeThatFits(Size size) const override;
    // The lines as drawn in the bounds: wrapped at their width, as many as fit, centred vertically.
    TextLayout textLayout() const { return shownLines(); }

    bool hasOwnContent() const override { return !text_.empty() && !textColor_.isClear(); }
    // The bounds and the lines, which reach past them when the bounds are lower than a line.
    Rect ownContentRect() const override;
    void draw(Canvas& canvas) const override;
    void describe(std::string& out) const override;

protected:
    // A wrapping label without a preferred width measures at its width, so a new width is a new
    // natural size.
    void boundsSizeDidChange() override;

private:
    // The lines of textLayout(), kept until the text, the style or the bounds change.
    struct Shown {
        TextStyle style;
        Rect bounds;
        TextLayout layout;
    };
    const TextLayout& shownLines() const;
    TextStyle style(double maxWidth) const;
    Size measure(double maxWidth) const;

    std::string text_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    int numberOfLines_ = 1;
    double lineSpacing_ = 0;
    double kern_ = 0;
    double preferredMaxLayoutWidth_ = 0;
    double measuredWidth_ = 0;
    mutable std::optional<Shown> shown_;
};

} // namespace ui
