#pragma once

#include "platform/ui/views/View.h"

namespace ui {

// A search field's magnifier: a round lens with its handle to the lower right, in one colour,
// at the left of its bounds and centred vertically, with the rest of the width as the gap before
// the text.
class MagnifierView : public View {
public:
    static constexpr double kLeft = 8;
    static constexpr double kSide = 13;
    static constexpr double kWidth = kLeft + kSide + 6;

    explicit MagnifierView(Color color);
    std::string className() const override { return "MagnifierView"; }

    Color color() const { return color_; }
    bool hasOwnContent() const override { return true; }
    void draw(Canvas& canvas) const override;

private:
    Color color_;
};

} // namespace ui
