#pragma once

#include "platform/kits/Notification.h"
#include "platform/kits/PushRegistrationDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace kits {

// The push client: start-up, registration for remote notifications, and hand-over of
// arriving notifications to the application's delegate.
class PushClient {
public:
    // Bits of notification types and of presentation options.
    enum Option : int { OptionBadge = 1 << 0, OptionSound = 1 << 1, OptionAlert = 1 << 2 };

    struct RegistrationEntity {
        int types = 0;
    };

    // What startWithLaunchOptions was given.
    struct StartOptions {
        nlohmann::ordered_json launchOptions;
        std::string appKey;
        std::string channel;
        bool apsForProduction = false;
        std::string advertisingIdentifier;
    };

    static PushClient& shared();

    void startWithLaunchOptions(const nlohmann::ordered_json& launchOptions,
                                const std::string& appKey, const std::string& channel,
                                bool apsForProduction, const std::string& advertisingIdentifier);
    void registerForRemoteNotificationConfig(const RegistrationEntity& entity,
                                             std::weak_ptr<PushRegistrationDelegate> delegate);
    void registerForRemoteNotificationTypes(int types, const std::vector<std::string>& categories);
    void registerDeviceToken(const std::vector<std::uint8_t>& token);
    void handleRemoteNotification(const nlohmann::ordered_json& payload);

    // Hand a notification to the registered delegate; false, with no callback, when there is
    // none or it has gone. presented receives the options the delegate completes with.
    bool deliverWillPresent(const Notification& notification,
                            std::function<void(int options)> presented = {});
    bool deliverResponse(const Notification& notification, std::function<void()> done = {});

    const std::optional<StartOptions>& startOptions() const { return startOptions_; }
    const std::vector<std::uint8_t>& deviceToken() const { return deviceToken_; }
    const std::vector<nlohmann::ordered_json>& handledNotifications() const {
        return handledNotifications_;
    }

    void resetForTesting();

private:
    std::optional<StartOptions> startOptions_;
    std::weak_ptr<PushRegistrationDelegate> delegate_;
    std::vector<std::uint8_t> deviceToken_;
    std::vector<nlohmann::ordered_json> handledNotifications_;
};

} // namespace kits
