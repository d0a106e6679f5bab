#pragma once

#include "platform/foundation/TimeZone.h"
#include "platform/foundation/WallClock.h"

#include <chrono>
#include <string>

namespace testsupport {

using TimePoint = std::chrono::system_clock::time_point;

// The instant of a UTC calendar time.
inline TimePoint utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                     int second = 0, int millis = 0) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} +
           hours{hour} + minutes{minute} + seconds{second} + milliseconds{millis};
}

// Puts the device in a time zone and stops its clock for one scope.
class ScopedLocalTime {
public:
    explicit ScopedLocalTime(std::string zone) { foundation::TimeZone::setLocalForTesting(zone); }
    ~ScopedLocalTime() {
        foundation::TimeZone::setLocalForTesting({});
        foundation::WallClock::setNowForTesting(std::nullopt);
    }
    ScopedLocalTime(const ScopedLocalTime&) = delete;
    ScopedLocalTime& operator=(const ScopedLocalTime&) = delete;

    void setNow(TimePoint moment) { foundation::WallClock::setNowForTesting(moment); }
};

} // namespace testsupport
