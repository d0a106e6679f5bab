#include "platform/foundation/DateFormatter.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace foundation {

DateFormatter::DateFormatter(std::string pattern, std::string locale)
    : pattern_(std::move(pattern)), locale_(std::move(locale)) {}

std::string DateFormatter::stringFromDate(std::chrono::system_clock::time_point date) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale =
        locale_.empty() ? icu::Locale::getDefault() : icu::Locale(locale_.c_str());
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern_), locale, status);
    if (U_FAILURE(status)) {
        return {};
    }
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    icu::UnicodeString text;
    format.format(static_cast<UDate>(millis), text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

} // namespace foundation
