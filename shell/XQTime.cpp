/*
 * Date and time helpers built on the platform's wall clock, calendar and date formatter. Most of
 * them return calendar fields or text for the present moment. getOrderTime builds three days of
 * two-hour slots from the current hour. isBetweenFromHour compares a moment with today at two
 * whole hours, and getCustomDateWithHour builds those two bounds.
 */
#include "shell/XQTime.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/WallClock.h"

#include <cstdio>

namespace {

// Slot ends run in whole hours from 11 to 17, and each slot is two hours long, so a full day has
// seven slots: 9:00-11:00 up to 15:00-17:00.
constexpr long kFirstSlotEnd = 11;
constexpr long kLastSlotEnd = 17;
constexpr long kSlotLength = 2;
constexpr long kDaySeconds = 86400;

// snprintf cuts the text to 47 bytes plus the terminator; the patterns used here stay well within
// that limit.
std::string format(const char* pattern, long first, long second) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, first, second);
    return text;
}

// The slots ending from `firstEnd` to 17:00.
nlohmann::ordered_json slots(long firstEnd) {
    auto list = nlohmann::ordered_json::array();
    // A first end above 17 gives an empty list; for example, firstEnd 15 gives 13:00-15:00,
    // 14:00-16:00 and 15:00-17:00.
    for (long end = firstEnd; end <= kLastSlotEnd; ++end) {
        list.push_back(format("%ld:00-%ld:00", end - kSlotLength, end));
    }
    return list;
}

// The day of the moment `offset` seconds after now, with its slots.
nlohmann::ordered_json orderDay(long offset, nlohmann::ordered_json daySlots) {
    // Only the month and the day are read from the shifted moment; its hour and minute are not
    // used.
    const auto fields = foundation::Calendar::components(foundation::WallClock::now() +
                                                         std::chrono::seconds(offset));
    return {{"line1", format("%ld月%ld日", fields.month, fields.day)},
            {"data", std::move(daySlots)}};
}

} // namespace

std::string XQTime::getTimeWithMillisecond() {
    return foundation::DateFormatter("YYYYMMddhhmmssSSS")
        .stringFromDate(foundation::WallClock::now());
}

foundation::DateComponents XQTime::getNowCalendar() {
    return foundation::Calendar::components(foundation::WallClock::now());
}

nlohmann::ordered_json XQTime::getOrderTime() {
    const long hour = getNowCalendar().hour;
    auto days = nlohmann::ordered_json::array();
    // Up to 8 o'clock, today is offered whole; at 8:59 the hour is 8, so today keeps all seven
    // slots.
    if (hour <= 8) {
        days.push_back(orderDay(0, slots(kFirstSlotEnd)));
        days.push_back(orderDay(kDaySeconds, slots(kFirstSlotEnd)));
        days.push_back(orderDay(2 * kDaySeconds, slots(kFirstSlotEnd)));
    } else if (hour <= 14) {
        // Today's first slot must end at least three hours after the current hour. At 10:xx the
        // ends run from 13 to 17, which gives five slots; at 14:xx only 15:00-17:00 is left.
        days.push_back(orderDay(0, slots(hour + 3)));
        days.push_back(orderDay(kDaySeconds, slots(kFirstSlotEnd)));
        days.push_back(orderDay(2 * kDaySeconds, slots(kFirstSlotEnd)));
    } else {
        // From 15 o'clock on, today is dropped and the three days start tomorrow.
        days.push_back(orderDay(kDaySeconds, slots(kFirstSlotEnd)));
        days.push_back(orderDay(2 * kDaySeconds, slots(kFirstSlotEnd)));
        days.push_back(orderDay(3 * kDaySeconds, slots(kFirstSlotEnd)));
    }
    return days;
}

std::optional<foundation::DateComponents>
XQTime::getCalendarWithTimeString(const std::string& text) {
    std::optional<TimePoint> date;
    // A slash wins when both separators appear. Text with neither separator, or text that fails
    // its pattern, gives no fields.
    if (text.find('/') != std::string::npos) {
        date = foundation::DateFormatter("yyyy/MM/dd HH:mm:ss").dateFromString(text);
    } else if (text.find('-') != std::string::npos) {
        date = foundation::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text);
    }
    if (!date) {
        return std::nullopt;
    }
    return foundation::Calendar::components(*date);
}

std::vector<std::string> XQTime::getYearAndMonthWithDate(TimePoint date) {
    const auto fields = foundation::Calendar::components(date);
    // For June 2020 the labels run from 2020年7月 to 2023年7月, 37 in all. For December 2020,
    // lastMonth is 13, so they run from 2021年1月 through 2023年12月, 36 in all.
    const long lastYear = fields.year + 3;
    const long lastMonth = fields.month + 1;
    // December rolls over to January of the next year.
    long year = fields.month == 12 ? fields.year + 1 : fields.year;
    long month = fields.month == 12 ? 1 : fields.month + 1;
    std::vector<std::string> labels;
    while (year < lastYear || (year == lastYear && month <= lastMonth)) {
        labels.push_back(format("%ld年%ld月", year, month));
        if (month == 12) {
            ++year;
            month = 1;
        } else {
            ++month;
        }
    }
    return labels;
}

std::optional<XQTime::TimePoint> XQTime::getCustomDateWithHour(long hour) const {
    auto fields = getNowCalendar();
    fields.hour = hour;
    fields.minute = 0;
    fields.second = 0;
    // A nullopt from the calendar passes straight through to the caller.
    return foundation::Calendar::dateFromComponents(fields);
}

bool XQTime::isBetweenFromHour(long fromHour, long toHour) const {
    return isBetweenFromHour(fromHour, toHour, foundation::WallClock::now());
}

bool XQTime::isBetweenFromHour(long fromHour, long toHour, TimePoint date) const {
    const auto from = getCustomDateWithHour(fromHour);
    const auto to = getCustomDateWithHour(toHour);
    // Both ends are strict: with 9 and 17, exactly 9:00:00 is outside. A missing bound, or a
    // fromHour not below toHour, gives false.
    return from && to && date > *from && date < *to;
}
