#include "platform/foundation/DateFormatter.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::system_clock;

// The instant of a local calendar time plus milliseconds.
Clock::time_point localTime(int year, int month, int day, int hour, int minute, int second,
                            int millis) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&parts)) + std::chrono::milliseconds(millis);
}

TEST(DateFormatterTest, CalendarYearAnd24HourClockInTheLocalZone) {
    struct Case {
        Clock::time_point date;
        std::string text;
    };
    // Late December belongs to the next week-based year, and afternoon hours repeat on a 12-hour
    // clock: both would be wrong with "YYYY" or "hh".
    const std::vector<Case> cases = {
        {localTime(2026, 12, 31, 23, 59, 58, 7), "20261231235958007"},
        {localTime(2027, 1, 1, 0, 0, 0, 0), "20270101000000000"},
        {localTime(2026, 6, 15, 13, 5, 9, 120), "20260615130509120"},
    };
    foundation::DateFormatter formatter("yyyyMMddHHmmssSSS", "en_US_POSIX");
    for (const auto& c : cases) {
        EXPECT_EQ(formatter.stringFromDate(c.date), c.text);
    }
}

} // namespace
