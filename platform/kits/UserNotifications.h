#pragma once

#include <functional>

namespace kits {

// What the user allows the application's notifications to do.
struct NotificationSettings {
    enum class AuthorizationStatus { NotDetermined, Denied, Authorized };
    // Bits of what may be shown.
    enum Types : int { None = 0, Badge = 1 << 0, Sound = 1 << 1, Alert = 1 << 2 };

    AuthorizationStatus authorizationStatus = AuthorizationStatus::Authorized;
    int types = Badge | Sound | Alert;
};

// The system's notification permission, as the application asks for it.
//
// The desktop shows the notifications it is handed, so it answers authorized for badges, sounds
// and alerts unless the settings were set otherwise (tests set them).
class UserNotifications {
public:
    using Completion = std::function<void(const NotificationSettings& settings)>;

    static UserNotifications& shared();

    // Answers with the current settings on the main loop's next turn, never at once.
    void getNotificationSettings(Completion completion) const;
    void setSettings(const NotificationSettings& settings) { settings_ = settings; }

    void resetForTesting() { settings_ = {}; }

private:
    UserNotifications() = default;

    NotificationSettings settings_;
};

} // namespace kits
