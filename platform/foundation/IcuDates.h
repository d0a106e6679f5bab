#pragma once

#include <memory>
#include <string>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace foundation::icudates {

// The locale (empty: the process's default) with the Gregorian calendar and ASCII digits.
icu::Locale gregorianLocale(const std::string& name);
// The device's zone (TimeZone::localName(), else the system's).
std::unique_ptr<icu::TimeZone> localZone();
// A Gregorian calendar in the device's zone; null if ICU cannot make one.
std::unique_ptr<icu::GregorianCalendar> localCalendar();

} // namespace foundation::icudates
