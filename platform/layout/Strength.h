#pragma once

#include <compare>

namespace layout {

// How much a constraint matters, on the priority scale 1..1000 where 1000 is required.
//
// Non-required priorities are strict: the solver minimises the errors of the highest priority
// first and only then looks at the next one (a lexicographic objective, one level per distinct
// priority), so a higher priority wins over any number of lower ones. Within one priority the
// errors of its constraints are summed.
class Strength {
public:
    static constexpr double requiredPriority = 1000;

    // Priorities outside [1, 1000] (and NaN) are clamped; 1000 and above is required.
    constexpr explicit Strength(double priority)
        : priority_(priority >= requiredPriority ? requiredPriority
                    : priority >= 1              ? priority
                                                 : 1) {}

    static constexpr Strength required() { return Strength(requiredPriority); }
    static constexpr Strength defaultHigh() { return Strength(750); }
    static constexpr Strength defaultLow() { return Strength(250); }

    constexpr double priority() const { return priority_; }
    constexpr bool isRequired() const { return priority_ >= requiredPriority; }

    friend constexpr bool operator==(Strength, Strength) = default;
    friend constexpr auto operator<=>(Strength, Strength) = default;

private:
    double priority_;
};

} // namespace layout
