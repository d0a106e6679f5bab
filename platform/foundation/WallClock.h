#pragma once

#include <chrono>
#include <optional>

namespace foundation {

// The date and time now, as the device's clock gives it; tests stop it at a moment of their own.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint now();
    // Makes now() answer this moment; nullopt goes back to the system clock.
    static void setNowForTesting(std::optional<TimePoint> moment);
};

} // namespace foundation
