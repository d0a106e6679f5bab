#include "platform/foundation/DateFormatter.h"

#include "tests/support/LocalTime.h"

#include <ctime>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Clock = std::chrono::system_clock;
using testsupport::utc;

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

TEST(DateFormatterTest, GregorianCalendarAndAsciiDigitsWhateverTheLocale) {
    testsupport::ScopedLocalTime zone("Asia/Shanghai");
    // Thai uses the Buddhist era, Saudi Arabic the Islamic calendar and Arabic-Indic digits,
    // Hindi in India Devanagari digits with some patterns.
    for (const char* locale : {"th_TH", "ar_SA", "hi_IN", "zh_CN", "en_US"}) {
        foundation::DateFormatter formatter("yyyy-MM-dd HH:mm:ss", locale);
        EXPECT_EQ(formatter.stringFromDate(utc(2020, 3, 7, 6, 5, 9)), "2020-03-07 14:05:09")
            << locale;
    }
}

TEST(DateFormatterTest, ParsesWholeTextsWithOneOrTwoDigitFields) {
    testsupport::ScopedLocalTime zone("Asia/Shanghai");
    struct Case {
        const char* pattern;
        const char* text;
        std::optional<Clock::time_point> date;
    };
    const Case cases[] = {
        {"yyyy/MM/dd HH:mm:ss", "2020/03/07 14:05:09", utc(2020, 3, 7, 6, 5, 9)},
        {"yyyy/MM/dd HH:mm:ss", "2020/3/7 9:5:0", utc(2020, 3, 7, 1, 5, 0)},
        {"yyyy-MM-dd HH:mm:ss", "2020-12-31 23:59:59", utc(2020, 12, 31, 15, 59, 59)},
        {"yyyy-MM-dd HH:mm:ss", "2020-02-29 00:00:00", utc(2020, 2, 28, 16)},
        // Out of range, the wrong separators, missing or extra text: no date.
        {"yyyy-MM-dd HH:mm:ss", "2021-02-29 00:00:00", std::nullopt},
        {"yyyy-MM-dd HH:mm:ss", "2020-13-01 00:00:00", std::nullopt},
        {"yyyy-MM-dd HH:mm:ss", "2020-03-07 24:00:00", std::nullopt},
        {"yyyy-MM-dd HH:mm:ss", "2020-03-07 14:61:00", std::nullopt},
        {"yyyy/MM/dd HH:mm:ss", "2020/03-07 14:05:09", std::nullopt},
        {"yyyy/MM/dd HH:mm:ss", "2020/03/07", std::nullopt},
        {"yyyy/MM/dd HH:mm:ss", "2020/03/07 14:05:09 ", std::nullopt},
        {"yyyy/MM/dd HH:mm:ss", "2020/03/07 14:05:09x", std::nullopt},
        {"yyyy/MM/dd HH:mm:ss", "", std::nullopt},
        {"yyyy/MM/dd HH:mm:ss", "明天 下午", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foundation::DateFormatter(c.pattern).dateFromString(c.text), c.date) << c.text;
    }
}

TEST(DateFormatterTest, ALocalTimeSkippedByADaylightSavingJumpIsNoDate) {
    // Havana moves its clocks from 00:00 to 01:00 on 8 March 2020.
    testsupport::ScopedLocalTime zone("America/Havana");
    foundation::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(formatter.dateFromString("2020-03-08 00:30:00"), std::nullopt);
    EXPECT_EQ(formatter.dateFromString("2020-03-08 01:00:00"), utc(2020, 3, 8, 5));
    EXPECT_EQ(formatter.dateFromString("2020-03-07 23:59:59"), utc(2020, 3, 8, 4, 59, 59));
}

} // namespace
