/*
 * Keeps one application identity in a function-local static that set replaces whole and current
 * reads, and builds environment variable names from its prefix.
 */
#include "platform/foundation/AppIdentity.h"

#include <cstdlib>

namespace foundation {

namespace {

AppIdentity& installed() {
    static AppIdentity identity;
    return identity;
}

} // namespace

const AppIdentity& AppIdentity::current() {
    return installed();
}

void AppIdentity::set(AppIdentity identity) {
    installed() = std::move(identity);
}

std::string AppIdentity::environmentName(std::string_view suffix) const {
    return environmentPrefix + std::string(suffix);
}

std::string AppIdentity::environment(std::string_view suffix) const {
    const char* value = std::getenv(environmentName(suffix).c_str());
    // An unset variable reads as an empty string.
    return value ? value : "";
}

} // namespace foundation
