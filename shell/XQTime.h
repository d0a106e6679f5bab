#pragma once

#include "platform/foundation/Calendar.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// The application's date and time operations, on the device clock in the device's time zone:
// a millisecond time stamp, calendar fields, month labels, hour windows and the order-time list.
class XQTime {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Now as "YYYYMMddhhmmssSSS": 17 digits, week-based year and 12-hour clock.
    static std::string getTimeWithMillisecond();
    static foundation::DateComponents getNowCalendar();
    // Three days, each {"line1": "3月7日", "data": [slot texts]}.
    static nlohmann::ordered_json getOrderTime();
    // The fields of "yyyy/MM/dd HH:mm:ss" or "yyyy-MM-dd HH:mm:ss"; nothing for any other text.
    static std::optional<foundation::DateComponents>
    getCalendarWithTimeString(const std::string& text);
    // "2020年6月" labels from the month after the date's month to month M + 1 three years on.
    static std::vector<std::string> getYearAndMonthWithDate(TimePoint date);

    // Today at the hour, minute and second 0.
    std::optional<TimePoint> getCustomDateWithHour(long hour) const;
    // Whether now lies strictly between today at the two hours.
    bool isBetweenFromHour(long fromHour, long toHour) const;
    bool isBetweenFromHour(long fromHour, long toHour, TimePoint date) const;
};
