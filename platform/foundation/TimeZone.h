#pragma once

#include <string>

namespace foundation {

// The device's time zone, by its IANA name; tests put the device in a zone of their own.
class TimeZone {
public:
    // The zone set for testing, else "" for the system's own zone.
    static const std::string& localName();
    // An IANA name such as "Asia/Shanghai"; "" goes back to the system's zone.
    static void setLocalForTesting(std::string name);
};

} // namespace foundation
