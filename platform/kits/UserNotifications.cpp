/*
 * Serves the shared notification settings asynchronously on the main loop.
 */
#include "platform/kits/UserNotifications.h"

#include "platform/foundation/RunLoop.h"

namespace kits {

UserNotifications& UserNotifications::shared() {
    static UserNotifications notifications;
    return notifications;
}

void UserNotifications::getNotificationSettings(Completion completion) const {
    if (!completion) {
        return;
    }
    // Captured by value now, so a setSettings after this call does not change the answer.
    foundation::dispatchAsyncMain(
        [settings = settings_, completion = std::move(completion)] { completion(settings); });
}

} // namespace kits
