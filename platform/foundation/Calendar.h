#pragma once

#include <chrono>
#include <optional>

namespace foundation {

// Year, month (1-12), day, hour (0-23), minute and second of a moment.
struct DateComponents {
    long year = 0;
    long month = 0;
    long day = 0;
    long hour = 0;
    long minute = 0;
    long second = 0;

    bool operator==(const DateComponents&) const = default;
};

// The Gregorian calendar in the device's time zone.
class Calendar {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The calendar fields of the moment (its milliseconds dropped).
    static DateComponents components(TimePoint date);
    // The moment the local fields name, at millisecond 0; fields beyond their range carry into
    // the next larger one (hour 25 is 01:00 of the next day). Nothing if the calendar fails.
    static std::optional<TimePoint> dateFromComponents(const DateComponents& components);
};

} // namespace foundation
