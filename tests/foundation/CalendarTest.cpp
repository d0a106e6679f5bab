/*
 * Checks that Calendar turns instants into local date fields and back under the zone set by
 * ScopedLocalTime for each scope. The cases cover rollover into a new year, a leap day, a
 * daylight-saving jump, fields that carry over and milliseconds that are dropped.
 */
#include "platform/foundation/Calendar.h"

#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>

namespace {

using foundation::Calendar;
using foundation::DateComponents;
using testsupport::utc;

TEST(CalendarTest, FieldsAndBackInTheDevicesZone) {
    struct Case {
        const char* zone;
        testsupport::TimePoint date;
        DateComponents fields;
    };
    // Shanghai is 8 hours ahead of UTC, so 16:00 UTC on 31 December 2020 is midnight on 1 January
    // 2021 local time. In Havana, 05:00 UTC on 8 March 2020 reads as 01:00.
    const Case cases[] = {
        {"Asia/Shanghai", utc(2020, 3, 7, 6, 5, 9), {2020, 3, 7, 14, 5, 9}},
        {"Asia/Shanghai", utc(2020, 12, 31, 16), {2021, 1, 1, 0, 0, 0}},
        {"Asia/Shanghai", utc(2020, 2, 28, 16), {2020, 2, 29, 0, 0, 0}},
        {"UTC", utc(2020, 2, 29, 23, 59, 59), {2020, 2, 29, 23, 59, 59}},
        {"America/Havana", utc(2020, 3, 8, 5), {2020, 3, 8, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        testsupport::ScopedLocalTime zone(c.zone);
        EXPECT_EQ(Calendar::components(c.date), c.fields) << c.zone;
        EXPECT_EQ(Calendar::dateFromComponents(c.fields), c.date) << c.zone;
    }
}

TEST(CalendarTest, FieldsBeyondTheirRangeCarryOver) {
    testsupport::ScopedLocalTime zone("Asia/Shanghai");
    // Hour 25 of 31 December carries over to 01:00 on 1 January in Shanghai, which is 17:00 UTC on
    // 31 December. 29 February 2021 carries over to 1 March, which is 16:00 UTC on 28 February.
    EXPECT_EQ(Calendar::dateFromComponents({2020, 12, 31, 25, 0, 0}), utc(2020, 12, 31, 17));
    EXPECT_EQ(Calendar::dateFromComponents({2021, 2, 29, 0, 0, 0}), utc(2021, 2, 28, 16));
}

TEST(CalendarTest, MillisecondsAreDropped) {
    testsupport::ScopedLocalTime zone("UTC");
    EXPECT_EQ(Calendar::components(utc(2020, 3, 7, 14, 5, 9, 999)),
              (DateComponents{2020, 3, 7, 14, 5, 9}));
}

} // namespace
