/*
 * Converts between moments and local calendar fields through an ICU calendar from icudates,
 * returning empty components, or nothing, when no calendar is available.
 */
#include "platform/foundation/Calendar.h"

#include "platform/foundation/IcuDates.h"

namespace foundation {

DateComponents Calendar::components(TimePoint date) {
    auto calendar = icudates::localCalendar();
    if (!calendar) {
        return {};
    }
    UErrorCode status = U_ZERO_ERROR;
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    calendar->setTime(static_cast<UDate>(millis), status);
    // status carries over all six reads, so one failed field turns the whole result into all
    // zeros.
    auto field = [&](UCalendarDateFields f) { return static_cast<long>(calendar->get(f, status)); };
    // ICU counts months from 0, hence the +1 here and the -1 below.
    DateComponents parts{field(UCAL_YEAR),        field(UCAL_MONTH) + 1, field(UCAL_DATE),
                         field(UCAL_HOUR_OF_DAY), field(UCAL_MINUTE),    field(UCAL_SECOND)};
    return U_SUCCESS(status) ? parts : DateComponents{};
}

std::optional<Calendar::TimePoint> Calendar::dateFromComponents(const DateComponents& c) {
    auto calendar = icudates::localCalendar();
    if (!calendar) {
        return std::nullopt;
    }
    // Clearing first zeroes the milliseconds and any field left over from earlier use.
    calendar->clear();
    calendar->set(static_cast<int32_t>(c.year), static_cast<int32_t>(c.month - 1),
                  static_cast<int32_t>(c.day), static_cast<int32_t>(c.hour),
                  static_cast<int32_t>(c.minute), static_cast<int32_t>(c.second));
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // UDate counts milliseconds since the epoch; the cast drops any fraction.
    return TimePoint(std::chrono::milliseconds(static_cast<long long>(millis)));
}

} // namespace foundation
