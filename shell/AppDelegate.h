/*
 * Declares the object the application hands its events to: finishing launch, going to the
 * background and back, receiving the push token, remote payloads, and how a notification is shown
 * or answered. It also keeps the window, registers the social platforms and turns dictionaries
 * into readable log text.
 */
#pragma once

#include "platform/kits/PushRegistrationDelegate.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"

#include <optional>

// The application delegate: launch, push notifications, badge clearing.
class AppDelegate : public ui::ApplicationDelegate,
                    public kits::PushRegistrationDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    std::shared_ptr<ui::Window> window() const { return window_; }
    void setWindow(std::shared_ptr<ui::Window> window) { window_ = std::move(window); }

    // Gets the launch options as a JSON object and returns whether launching succeeded.
    bool didFinishLaunchingWithOptions(const nlohmann::ordered_json& launchOptions) override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    // The push token arrives as raw bytes.
    void didRegisterForRemoteNotificationsWithDeviceToken(
        const std::vector<std::uint8_t>& token) override;
    // The answer goes back through the completion, as a fetch-result code, not as a return value.
    void didReceiveRemoteNotification(const nlohmann::ordered_json& payload,
                                      std::function<void(int fetchResult)> completion) override;

    // The presentation options are handed back through the completion as an int.
    void willPresentNotification(const kits::Notification& notification,
                                 std::function<void(int options)> completion) override;
    void didReceiveNotificationResponse(const kits::Notification& notification,
                                        std::function<void()> completion) override;

    // A dictionary as readable text, its non-ASCII characters as they are; none when empty.
    static std::optional<std::string> logDic(const nlohmann::ordered_json& dictionary);

private:
    // Registers QQ and Weibo with the social kit.
    void setupSocialPlatforms();
    void setupOtherServices() {}

    // Held shared, so the window lives as long as the delegate or until it is replaced.
    std::shared_ptr<ui::Window> window_;
};
