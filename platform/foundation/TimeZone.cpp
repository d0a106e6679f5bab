/*
 * Keeps a process-wide local time zone name that only setLocalForTesting sets; localName answers
 * empty until then.
 */
#include "platform/foundation/TimeZone.h"

namespace foundation {

namespace {

std::string& testingName() {
    static std::string name;
    return name;
}

} // namespace

const std::string& TimeZone::localName() {
    return testingName();
}

void TimeZone::setLocalForTesting(std::string name) {
    testingName() = std::move(name);
}

} // namespace foundation
