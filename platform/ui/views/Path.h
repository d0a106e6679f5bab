#pragma once

#include "platform/foundation/Geometry.h"

#include <vector>

namespace ui {

// An outline to fill, made of rounded rectangles; where shapes overlap an even number of times
// is outside, so two nested rectangles make a frame.
class Path {
public:
    struct RoundedRect {
        foundation::Rect rect;
        double radius;
    };

    // The radius is used as given (not limited to half the rectangle's sides).
    void addRoundedRect(foundation::Rect rect, double radius) { shapes_.push_back({rect, radius}); }
    const std::vector<RoundedRect>& shapes() const { return shapes_; }
    bool isEmpty() const { return shapes_.empty(); }

private:
    std::vector<RoundedRect> shapes_;
};

} // namespace ui
