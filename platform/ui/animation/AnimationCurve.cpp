/*
 * Maps an elapsed fraction to progress for each curve, clamping t first so out-of-range times give
 * 0 or 1; Linear returns t unchanged.
 */
#include "platform/ui/animation/AnimationCurve.h"

#include <algorithm>

namespace ui {

double curveProgress(AnimationCurve curve, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case AnimationCurve::EaseIn:
        return t * t;
    case AnimationCurve::EaseOut:
        return t * (2 - t);
    case AnimationCurve::EaseInOut:
        return t * t * (3 - 2 * t);
    case AnimationCurve::Linear:
        break;
    }
    return t;
}

} // namespace ui
