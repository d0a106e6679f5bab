#pragma once

#include "platform/foundation/Geometry.h"

namespace ui {

// The main screen: its size in points and its pixel scale.
class Screen {
public:
    static Screen& main();

    foundation::Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    double scale() const { return scale_; }
    void setSize(foundation::Size size) { size_ = size; }
    void setScale(double scale) { scale_ = scale; }

    // A length of `n` points in a layout designed for a screen `designWidth` points wide,
    // scaled to this screen's width.
    double scaled(double n, double designWidth) const { return size_.width / designWidth * n; }

private:
    // A 4.7-inch phone until the host says otherwise.
    foundation::Size size_{375, 667};
    double scale_ = 2;
};

} // namespace ui
