#pragma once

#include <nlohmann/json.hpp>

namespace kits {

// A notification handed to the application: its payload and what triggered it.
struct Notification {
    enum class Trigger { Push, TimeInterval, Calendar, Location };

    nlohmann::ordered_json userInfo;
    Trigger trigger = Trigger::Push;
};

} // namespace kits
