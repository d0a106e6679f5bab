/*
 * Builds, combines, inverts and applies the affine transforms declared in the header; rotation
 * snaps near-zero cosines and sines so quarter turns come out exact.
 */
#include "platform/ui/animation/Transform.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// cos and sin of multiples of pi / 2 come out a rounding error away from 0; make them 0.
double snapped(double v) {
    return std::abs(v) < 1e-15 ? 0.0 : v;
}

} // namespace

Transform Transform::rotation(double angle) {
    double cosine = snapped(std::cos(angle));
    double sine = snapped(std::sin(angle));
    // E.g. angle π/2 gives {0, 1, -1, 0}, which maps (1, 0) to (0, 1).
    return {cosine, sine, -sine, cosine, 0, 0};
}

Transform Transform::concatenating(const Transform& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

Transform Transform::inverted() const {
    double det = a * d - b * c;
    // A zero determinant means the transform collapses the plane and has no inverse.
    if (det == 0) {
        return *this;
    }
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

foundation::Rect Transform::apply(const foundation::Rect& rect) const {
    const foundation::Point corners[] = {
        apply(foundation::Point{rect.minX(), rect.minY()}),
        apply(foundation::Point{rect.maxX(), rect.minY()}),
        apply(foundation::Point{rect.minX(), rect.maxY()}),
        apply(foundation::Point{rect.maxX(), rect.maxY()}),
    };
    // E.g. rotation(π/2) takes {0, 0, 2, 1} to corners (0,0), (0,2), (-1,0), (-1,2), giving the
    // bounds {-1, 0, 1, 2}.
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace ui
