#pragma once

#include <chrono>
#include <string>

namespace foundation {

// Formats instants with a Unicode date pattern ("yyyyMMddHHmmssSSS") in the local time zone.
class DateFormatter {
public:
    // `locale` is an ICU locale name; empty means the process's default locale.
    explicit DateFormatter(std::string pattern, std::string locale = {});

    // The instant as text; empty if the pattern cannot be used.
    std::string stringFromDate(std::chrono::system_clock::time_point date) const;

private:
    std::string pattern_;
    std::string locale_;
};

} // namespace foundation
