/*
 * Returns the system clock's time unless a test has fixed a moment in a function-local static, in
 * which case now() returns that moment.
 */
#include "platform/foundation/WallClock.h"

namespace foundation {

namespace {

std::optional<WallClock::TimePoint>& fixedNow() {
    static std::optional<WallClock::TimePoint> moment;
    return moment;
}

} // namespace

WallClock::TimePoint WallClock::now() {
    return fixedNow().value_or(std::chrono::system_clock::now());
}

void WallClock::setNowForTesting(std::optional<TimePoint> moment) {
    fixedNow() = moment;
}

} // namespace foundation
