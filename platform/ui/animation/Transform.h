#pragma once

#include "platform/foundation/Geometry.h"

namespace ui {

// A 2-D affine transform of points: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static Transform identity() { return {}; }
    // Turns by `angle` radians, clockwise on screen (y grows downwards). Quarter turns are exact.
    static Transform rotation(double angle);
    static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Transform translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }

    // This transform followed by `other`.
    Transform concatenating(const Transform& other) const;
    bool isIdentity() const { return *this == Transform{}; }
    bool isInvertible() const { return a * d - b * c != 0; }
    // The transform that undoes this one; one that cannot be undone is returned unchanged.
    Transform inverted() const;
    foundation::Point apply(foundation::Point p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // The smallest rectangle holding the transformed corners of `rect`.
    foundation::Rect apply(const foundation::Rect& rect) const;

    friend bool operator==(const Transform&, const Transform&) = default;
};

} // namespace ui
