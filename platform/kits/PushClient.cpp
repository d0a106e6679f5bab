/*
 * Keeps one process-wide push client that records what the application configures and hands
 * notifications to a delegate it does not own. Start-up, registration, token and payload calls
 * each log a line to the kit call log. Start options, delegate and device token are stored, a
 * later call replacing an earlier one, while remote payloads accumulate in arrival order. Delivery
 * needs a delegate from registerForRemoteNotificationConfig that is still alive at the moment of
 * delivery.
 */
#include "platform/kits/PushClient.h"

#include "platform/kits/KitCallLog.h"

namespace kits {

PushClient& PushClient::shared() {
    // Function-local static: built once on the first call, and every caller shares the same
    // instance.
    static PushClient client;
    return client;
}

void PushClient::startWithLaunchOptions(const nlohmann::ordered_json& launchOptions,
                                        const std::string& appKey, const std::string& channel,
                                        bool apsForProduction,
                                        const std::string& advertisingIdentifier) {
    KitCallLog::shared().record("push.start channel=" + channel +
                                " production=" + (apsForProduction ? "1" : "0"));
    // A second start replaces the first; the app key is stored but kept out of the log line.
    startOptions_ =
        StartOptions{launchOptions, appKey, channel, apsForProduction, advertisingIdentifier};
}

void PushClient::registerForRemoteNotificationConfig(
    const RegistrationEntity& entity, std::weak_ptr<PushRegistrationDelegate> delegate) {
    KitCallLog::shared().record("push.registerConfig types=" + std::to_string(entity.types));
    // Held weakly, so the application must keep the delegate alive; a later registration replaces
    // it.
    delegate_ = std::move(delegate);
}

void PushClient::registerForRemoteNotificationTypes(int types,
                                                    const std::vector<std::string>& categories) {
    // Only logged; neither the types nor the categories are stored.
    KitCallLog::shared().record("push.registerTypes types=" + std::to_string(types) +
                                " categories=" + std::to_string(categories.size()));
}

void PushClient::registerDeviceToken(const std::vector<std::uint8_t>& token) {
    KitCallLog::shared().record("push.registerDeviceToken bytes=" + std::to_string(token.size()));
    deviceToken_ = token;
}

void PushClient::handleRemoteNotification(const nlohmann::ordered_json& payload) {
    KitCallLog::shared().record("push.handleRemoteNotification");
    // Every payload is kept, duplicates included.
    handledNotifications_.push_back(payload);
}

bool PushClient::deliverWillPresent(const Notification& notification,
                                    std::function<void(int options)> presented) {
    auto delegate = delegate_.lock();
    if (!delegate) {
        return false;
    }
    delegate->willPresentNotification(notification,
                                      [presented = std::move(presented)](int options) {
                                          if (presented) {
                                              presented(options);
                                          }
                                      });
    return true;
}

bool PushClient::deliverResponse(const Notification& notification, std::function<void()> done) {
    auto delegate = delegate_.lock();
    if (!delegate) {
        return false;
    }
    delegate->didReceiveNotificationResponse(notification, [done = std::move(done)] {
        if (done) {
            done();
        }
    });
    return true;
}

void PushClient::resetForTesting() {
    *this = PushClient();
}

} // namespace kits
