#pragma once

#include "platform/kits/PushRegistrationDelegate.h"
#include "platform/ui/controllers/ApplicationDelegate.h"
#include "platform/ui/views/Window.h"

#include <optional>

// The application delegate: launch, push notifications, badge clearing, returning URLs.
class AppDelegate : public ui::ApplicationDelegate,
                    public kits::PushRegistrationDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    std::shared_ptr<ui::Window> window() const { return window_; }
    void setWindow(std::shared_ptr<ui::Window> window) { window_ = std::move(window); }

    bool didFinishLaunchingWithOptions(const nlohmann::ordered_json& launchOptions) override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    void didRegisterForRemoteNotificationsWithDeviceToken(
        const std::vector<std::uint8_t>& token) override;
    void didReceiveRemoteNotification(const nlohmann::ordered_json& payload,
                                      std::function<void(int fetchResult)> completion) override;

    // Returning URLs. Each offers the URL to the social kit first and answers true when it takes
    // it. Otherwise openURLWithOptions and openURL send a "safepay" host to the Alipay kit and a
    // "pay" or "oauth" host to the WeChat kit, and answer false; handleOpenURL answers what the
    // WeChat kit answers to the URL, whatever its host. Alipay's result reaches
    // AlipayManager's delegate on the main thread: at once when the kit answers there, else on
    // the main loop's next turn.
    bool openURLWithOptions(const std::string& url, const nlohmann::ordered_json& options) override;
    bool openURL(const std::string& url, const std::string& sourceApplication,
                 const nlohmann::ordered_json& annotation) override;
    bool handleOpenURL(const std::string& url) override;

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

    std::shared_ptr<ui::Window> window_;
};
