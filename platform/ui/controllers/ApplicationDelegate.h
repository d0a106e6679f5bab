#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ui {

// What the application answers to the platform: launch, lifecycle, notifications, returning URLs.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool didFinishLaunchingWithOptions(const nlohmann::ordered_json& launchOptions) = 0;
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void didBecomeActive() {}
    virtual void willTerminate() {}

    virtual void
    didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<std::uint8_t>&) {}
    virtual void didFailToRegisterForRemoteNotificationsWithError(const std::string&) {}
    // Background-fetch result 0 reports new data.
    virtual void didReceiveRemoteNotification(const nlohmann::ordered_json&,
                                              std::function<void(int fetchResult)> completion) {
        completion(0);
    }

    // Returning URLs, in the three forms the platform has used over time.
    virtual bool handleOpenURL(const std::string&) { return false; }
    virtual bool openURL(const std::string& url, const std::string& /*sourceApplication*/,
                         const nlohmann::ordered_json& /*annotation*/) {
        return handleOpenURL(url);
    }
    virtual bool openURLWithOptions(const std::string& url,
                                    const nlohmann::ordered_json& /*options*/) {
        return handleOpenURL(url);
    }
};

} // namespace ui
