#pragma once

namespace ui {

// How a scroll view's offset moves along one axis once the finger has lifted, as a function of
// the run loop's time: an exponential decay of the release velocity, or a critically damped
// spring that brings the offset to rest at an edge or a page. Decaying past an edge turns into
// a spring back to it when bouncing, and stops at the edge otherwise.
class ScrollAxisMotion {
public:
    // The normal deceleration: the velocity is multiplied by this every millisecond.
    static constexpr double decelerationRate = 0.998;
    // Decay ends below this speed, in points per second.
    static constexpr double minimumVelocity = 10;
    // The spring's angular frequency, per second: it settles in about half a second.
    static constexpr double springFrequency = 12;

    // Starts decaying from position with velocity (points per second) at time now.
    void decay(double position, double velocity, double now);
    // Starts springing from position with velocity towards target at time now.
    void spring(double position, double velocity, double target, double now);
    void stop() { kind_ = Kind::Idle; }
    bool isActive() const { return kind_ != Kind::Idle; }
    // The position at now (at or after the start), kept within [minimum, maximum] unless
    // bouncing; becomes idle when the motion comes to rest. Idle, it is the last start position.
    double advance(double now, double minimum, double maximum, bool bounces);

private:
    enum class Kind { Idle, Decay, Spring };

    Kind kind_ = Kind::Idle;
    double from_ = 0;
    double velocity_ = 0;
    double target_ = 0;
    double start_ = 0;
};

} // namespace ui
