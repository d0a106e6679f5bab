#include "platform/ui/scroll/ScrollAxisMotion.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A spring this close to its target and this slow is at rest.
constexpr double restDistance = 0.5;
constexpr double restVelocity = 20;

} // namespace

void ScrollAxisMotion::decay(double position, double velocity, double now) {
    kind_ = Kind::Decay;
    from_ = position;
    velocity_ = velocity;
    start_ = now;
}

void ScrollAxisMotion::spring(double position, double velocity, double target, double now) {
    kind_ = Kind::Spring;
    from_ = position;
    velocity_ = velocity;
    target_ = target;
    start_ = now;
}

double ScrollAxisMotion::advance(double now, double minimum, double maximum, bool bounces) {
    double t = std::max(0.0, now - start_);
    switch (kind_) {
    case Kind::Idle:
        break;
    case Kind::Decay: {
        // v(t) = v0 rate^(1000 t); the position is its integral.
        const double k = 1000 * std::log(decelerationRate);
        double factor = std::exp(k * t);
        double x = from_ + velocity_ * (factor - 1) / k;
        double v = velocity_ * factor;
        if (x < minimum || x > maximum) {
            double edge = x < minimum ? minimum : maximum;
            if (!bounces) {
                stop();
                return edge;
            }
            spring(x, v, edge, now);
            return x;
        }
        if (std::abs(v) < minimumVelocity) {
            stop();
        }
        return x;
    }
    case Kind::Spring: {
        // Critically damped: x(t) = target + (e + (v0 + w e) t) exp(-w t), with e = x0 - target.
        const double w = springFrequency;
        double e = from_ - target_;
        double b = velocity_ + w * e;
        double decayFactor = std::exp(-w * t);
        double x = target_ + (e + b * t) * decayFactor;
        double v = (velocity_ - w * b * t) * decayFactor;
        if (std::abs(x - target_) < restDistance && std::abs(v) < restVelocity) {
            stop();
            return target_;
        }
        return bounces ? x : std::clamp(x, minimum, std::max(minimum, maximum));
    }
    }
    return from_;
}

} // namespace ui
