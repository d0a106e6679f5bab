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

private:
    foundation::Size size_{375, 667};
    double scale_ = 2;
};

// A length in scaled points: the main screen's width / 375 x n.
double sp(double n);

} // namespace ui
