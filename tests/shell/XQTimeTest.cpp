/*
 * Checks XQTime's date helpers against a faked zone and clock. ScopedLocalTime picks the zone for
 * each test and setNow moves the clock, so each expectation follows from a UTC instant read as
 * wall time there. The cases cover the millisecond stamp, the three offered order days with their
 * two-hour slots, date text parsed into calendar fields, month labels three years out, and hour
 * windows. A daylight-saving jump in Havana tests days that have no midnight.
 */
#include "shell/XQTime.h"

#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>

namespace {

using foundation::DateComponents;
using testsupport::utc;

// Seven two-hour slots that start on the hour from 9 to 15; a day that has begun offers only the
// later ones.
const std::vector<std::string> kAllSlots = {"9:00-11:00",  "10:00-12:00", "11:00-13:00",
                                            "12:00-14:00", "13:00-15:00", "14:00-16:00",
                                            "15:00-17:00"};

// Turns the JSON array into strings so a whole slot list can be compared in one EXPECT_EQ.
std::vector<std::string> texts(const nlohmann::ordered_json& list) {
    return list.get<std::vector<std::string>>();
}

TEST(XQTimeTest, MillisecondStampUsesTheWeekYearAndTheTwelveHourClock) {
    struct Case {
        testsupport::TimePoint now;
        const char* stamp;
    };
    // Shanghai is UTC+8. 29 to 31 December 2025 belong to the first week of 2026 whether weeks
    // start on Sunday or Monday, 27 December to 2025 either way; afternoon and midnight hours read
    // 02 and 12.
    const Case cases[] = {
        {utc(2020, 3, 7, 6, 5, 9, 42), "20200307020509042"},
        {utc(2025, 12, 31, 15, 59, 59, 999), "20261231115959999"},
        {utc(2025, 12, 28, 16, 30), "20261229123000000"},
        {utc(2025, 12, 26, 16, 30), "20251227123000000"},
        {utc(2020, 2, 29, 4), "20200229120000000"},
    };
    testsupport::ScopedLocalTime time("Asia/Shanghai");
    for (const auto& c : cases) {
        time.setNow(c.now);
        // Example: 06:05:09.042 UTC is 14:05:09.042 in Shanghai, which reads 02 on the twelve-hour
        // clock, giving 20200307020509042.
        EXPECT_EQ(XQTime::getTimeWithMillisecond(), c.stamp);
    }
}

TEST(XQTimeTest, OrderTimeByTheHourOfNow) {
    struct Case {
        testsupport::TimePoint now; // Shanghai is UTC+8
        std::vector<std::string> labels;
        std::vector<std::string> firstDaySlots;
    };
    const auto fromTen = std::vector<std::string>(kAllSlots.begin() + 1, kAllSlots.end());
    // Traced in Shanghai time: a slot stays only while its start hour is later than the current
    // hour. At 08:59:59 all seven remain, at 09:00 the 9:00 slot goes, and at 13:59 only 14 and 15
    // are left. At 15:00 nothing is left, so the three days start tomorrow.
    const Case cases[] = {
        {utc(2020, 3, 7, 0, 59, 59), {"3月7日", "3月8日", "3月9日"}, kAllSlots},
        {utc(2020, 3, 7, 1), {"3月7日", "3月8日", "3月9日"}, fromTen},
        {utc(2020, 3, 7, 5, 59), {"3月7日", "3月8日", "3月9日"}, {"14:00-16:00", "15:00-17:00"}},
        {utc(2020, 3, 7, 6, 30), {"3月7日", "3月8日", "3月9日"}, {"15:00-17:00"}},
        {utc(2020, 3, 7, 7), {"3月8日", "3月9日", "3月10日"}, kAllSlots},
        // At 23:30 on the last day of a month or a year, and around a leap day.
        {utc(2020, 1, 31, 15, 30), {"2月1日", "2月2日", "2月3日"}, kAllSlots},
        {utc(2020, 12, 31, 15, 30), {"1月1日", "1月2日", "1月3日"}, kAllSlots},
        {utc(2020, 2, 28, 15, 30), {"2月29日", "3月1日", "3月2日"}, kAllSlots},
        {utc(2021, 2, 28, 15, 30), {"3月1日", "3月2日", "3月3日"}, kAllSlots},
    };
    testsupport::ScopedLocalTime time("Asia/Shanghai");
    for (const auto& c : cases) {
        time.setNow(c.now);
        const auto days = XQTime::getOrderTime();
        // An ASSERT here ends the whole test, before days[1] and days[2] could be read from a
        // short list.
        ASSERT_EQ(days.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            // The case's first label is streamed so a failure names its case.
            EXPECT_EQ(days[i]["line1"], c.labels[i]) << c.labels[0];
            EXPECT_EQ(texts(days[i]["data"]), i == 0 ? c.firstDaySlots : kAllSlots) << c.labels[0];
        }
    }
}

TEST(XQTimeTest, OrderDaysStepBy86400SecondsAcrossADaylightSavingJump) {
    // Havana jumps from 00:00 to 01:00 on 8 March 2020: 23:30 on the 7th plus a day of seconds
    // is 00:30 on the 9th, so the 8th is never offered.
    testsupport::ScopedLocalTime time("America/Havana");
    time.setNow(utc(2020, 3, 8, 4, 30));
    const auto days = XQTime::getOrderTime();
    EXPECT_EQ(days[0]["line1"], "3月9日");
    EXPECT_EQ(days[1]["line1"], "3月10日");
    EXPECT_EQ(days[2]["line1"], "3月11日");
    // At 08:30 the first day is today and the next ones follow day by day.
    time.setNow(utc(2020, 3, 7, 13, 30));
    EXPECT_EQ(XQTime::getOrderTime()[1]["line1"], "3月8日");
}

TEST(XQTimeTest, CalendarFieldsOfADateText) {
    struct Case {
        const char* text;
        std::optional<DateComponents> fields;
    };
    // Slashes accept single-digit fields. A day that does not exist, mixed or dotted separators, a
    // date with no time, and empty text each give no fields.
    const Case cases[] = {
        {"2020/03/07 14:05:09", DateComponents{2020, 3, 7, 14, 5, 9}},
        {"2020/3/7 9:05:00", DateComponents{2020, 3, 7, 9, 5, 0}},
        {"2020-02-29 23:59:59", DateComponents{2020, 2, 29, 23, 59, 59}},
        {"2020-12-31 00:00:00", DateComponents{2020, 12, 31, 0, 0, 0}},
        {"2021-02-29 00:00:00", std::nullopt},
        {"2020/03-07 14:05:09", std::nullopt},
        {"2020.03.07 14:05:09", std::nullopt},
        {"2020-03-07", std::nullopt},
        {"", std::nullopt},
    };
    testsupport::ScopedLocalTime time("Asia/Shanghai");
    for (const auto& c : cases) {
        EXPECT_EQ(XQTime::getCalendarWithTimeString(c.text), c.fields) << c.text;
    }
}

TEST(XQTimeTest, NowCalendarIsOnTheTwentyFourHourClock) {
    testsupport::ScopedLocalTime time("Asia/Shanghai");
    // 07:05:09.500 UTC is 15:05:09 in Shanghai; the half second does not appear in the fields.
    time.setNow(utc(2020, 12, 31, 7, 5, 9, 500));
    EXPECT_EQ(XQTime::getNowCalendar(), (DateComponents{2020, 12, 31, 15, 5, 9}));
}

TEST(XQTimeTest, MonthLabelsRunToTheMonthAfterThreeYearsOn) {
    struct Case {
        testsupport::TimePoint date;
        std::size_t count;
        const char* first;
        const char* last;
    };
    // Labels start at the month after the date's. From a December they end at the December three
    // years on, 36 labels; from other months they end one month past the date's month three years
    // on, 37 labels.
    const Case cases[] = {
        {utc(2020, 5, 15, 4), 37, "2020年6月", "2023年6月"},
        {utc(2020, 12, 15, 4), 36, "2021年1月", "2023年12月"},
        {utc(2020, 11, 30, 4), 37, "2020年12月", "2023年12月"},
        {utc(2020, 1, 31, 4), 37, "2020年2月", "2023年2月"},
        // 23:30 on 31 December in Shanghai is still December there.
        {utc(2020, 12, 31, 15, 30), 36, "2021年1月", "2023年12月"},
    };
    testsupport::ScopedLocalTime time("Asia/Shanghai");
    for (const auto& c : cases) {
        const auto labels = XQTime::getYearAndMonthWithDate(c.date);
        ASSERT_EQ(labels.size(), c.count) << c.first;
        EXPECT_EQ(labels.front(), c.first);
        EXPECT_EQ(labels.back(), c.last);
    }
    const auto labels = XQTime::getYearAndMonthWithDate(utc(2020, 11, 30, 4));
    // Starting from 30 November, the next label after December 2020 is January 2021: the year
    // rolls over and no month is skipped.
    EXPECT_EQ(labels[1], "2021年1月");
}

TEST(XQTimeTest, HourWindowsExcludeTheirEnds) {
    struct Case {
        testsupport::TimePoint now;
        bool inside;
    };
    // Shanghai is UTC+8: 02:00 UTC is 10:00 there.
    const Case cases[] = {
        {utc(2020, 3, 7, 2), false},         {utc(2020, 3, 7, 2, 0, 1), true},
        {utc(2020, 3, 7, 3, 59, 59), true},  {utc(2020, 3, 7, 4), false},
        {utc(2020, 3, 7, 1, 59, 59), false},
    };
    testsupport::ScopedLocalTime time("Asia/Shanghai");
    XQTime xqTime;
    for (const auto& c : cases) {
        time.setNow(c.now);
        // Traced at Shanghai's UTC+8: 10:00 and 12:00 are outside, 10:00:01 and 11:59:59 inside,
        // and 09:59:59 outside.
        EXPECT_EQ(xqTime.isBetweenFromHour(10, 12), c.inside);
    }
    time.setNow(utc(2020, 3, 7, 2, 30));
    // At 10:30 local, hour 15 gives 15:00 today, which is 07:00 UTC.
    EXPECT_EQ(xqTime.getCustomDateWithHour(15), utc(2020, 3, 7, 7));
    EXPECT_TRUE(xqTime.isBetweenFromHour(14, 16, utc(2020, 3, 7, 7)));
    // The same hour on the next day is outside the window, which is taken on today's date.
    EXPECT_FALSE(xqTime.isBetweenFromHour(14, 16, utc(2020, 3, 8, 7)));
}

TEST(XQTimeTest, TodayAtMidnightOnTheDayOfADaylightSavingJump) {
    // Havana has no 00:00 on 8 March 2020: the calendar gives 01:00, the first moment of the day.
    testsupport::ScopedLocalTime time("America/Havana");
    time.setNow(utc(2020, 3, 8, 15));
    XQTime xqTime;
    // 15:00 UTC is 11:00 in Havana after the jump (UTC-4); the day starts at 01:00 local, which is
    // 05:00 UTC.
    EXPECT_EQ(xqTime.getCustomDateWithHour(0), utc(2020, 3, 8, 5));
    // 05:30 UTC is 01:30 local, inside the window that begins at the day's first moment.
    EXPECT_TRUE(xqTime.isBetweenFromHour(0, 2, utc(2020, 3, 8, 5, 30)));
}

} // namespace
