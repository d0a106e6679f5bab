#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace foundation {

// Formats and parses instants with a Unicode date pattern ("yyyy-MM-dd HH:mm:ss") in the
// device's time zone, always with the Gregorian calendar and ASCII digits.
class DateFormatter {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // `locale` is an ICU locale name; empty means the process's default locale.
    explicit DateFormatter(std::string pattern, std::string locale = {});

    // The instant as text; empty if the pattern cannot be used.
    std::string stringFromDate(TimePoint date) const;
    // The instant the whole text names; numeric fields may have fewer digits than the pattern
    // where separators stand between them. Nothing when the text does not match the pattern or
    // names no valid local time.
    std::optional<TimePoint> dateFromString(const std::string& text) const;

private:
    std::string pattern_;
    std::string locale_;
};

} // namespace foundation
