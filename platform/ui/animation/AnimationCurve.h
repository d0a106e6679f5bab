#pragma once

namespace ui {

// How an animation spreads its change over its time.
enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// How far along (0 to 1) an animation on the curve is at the fraction t (0 to 1) of its time:
// ease-in t^2, ease-out t (2 - t), ease-in-out t^2 (3 - 2t).
double curveProgress(AnimationCurve curve, double t);

} // namespace ui
