#pragma once

#include "platform/kits/Notification.h"

#include <functional>

namespace kits {

// Receives the notifications the push client hands to the application.
class PushRegistrationDelegate {
public:
    virtual ~PushRegistrationDelegate() = default;

    // A notification arrived while the application is in front; completion takes the
    // PushClient::Option bits to present it with.
    virtual void willPresentNotification(const Notification& notification,
                                         std::function<void(int options)> completion) = 0;
    // The user opened a notification.
    virtual void didReceiveNotificationResponse(const Notification& notification,
                                                std::function<void()> completion) = 0;
};

} // namespace kits
