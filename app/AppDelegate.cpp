/*
 * Starts the application and routes what the system hands it afterwards. Launch configures
 * location services, builds the window around the tab bar controller, and registers WeChat, the
 * social kit with QQ and Weibo, and push notifications, choosing the push calls by system version.
 * Push payloads go to the push client, and an alert is shown first when the app is active.
 * Returning URLs go to the social kit first, then by host to Alipay or WeChat.
 */
#include "app/AppDelegate.h"

#include "app/QRVTabBarController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kits/AlipayKit.h"
#include "platform/kits/LocationServices.h"
#include "platform/kits/PhotoLibrary.h"
#include "platform/kits/PushClient.h"
#include "platform/kits/ReturningURL.h"
#include "platform/kits/SocialKit.h"
#include "platform/kits/WeChatKit.h"
#include "platform/ui/controllers/AlertController.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Screen.h"
#include "shell/AlipayManager.h"
#include "shell/AppConfig.h"
#include "shell/ShowTip.h"
#include "shell/UserManager.h"
#include "shell/WXApiManager.h"

#include <thread>

namespace {

// The badge, sound and alert flags, combined. They are used for registration and as the
// presentation options of a notification shown while the app runs.
constexpr int kBadgeSoundAlert =
    kits::PushClient::OptionBadge | kits::PushClient::OptionSound | kits::PushClient::OptionAlert;

// The text of a payload's aps/alert: a text as it is; a title-and-body dictionary as its body,
// under its title when there is one.
std::string alertText(const nlohmann::ordered_json& payload) {
    // A payload without an "aps" object or an "alert" gives an empty text instead of throwing.
    if (!payload.is_object() || !payload.contains("aps") || !payload["aps"].is_object()) {
        return {};
    }
    const auto& aps = payload["aps"];
    if (!aps.contains("alert")) {
        return {};
    }
    const auto& alert = aps["alert"];
    if (alert.is_string()) {
        return alert.get<std::string>();
    }
    if (!alert.is_object()) {
        return {};
    }
    auto text = [&](const char* key) {
        return alert.contains(key) && alert[key].is_string() ? alert[key].get<std::string>()
                                                             : std::string();
    };
    std::string title = text("title");
    std::string body = text("body");
    if (title.empty()) {
        return body;
    }
    // For example, title "Sale" and body "Ends today" give the two joined by a line break. An
    // empty body leaves just "Sale", and an empty title leaves just the body.
    return body.empty() ? title : title + "\n" + body;
}

void forwardAlipayResult(const nlohmann::ordered_json& resultDic) {
    // With no delegate set, the result is dropped.
    if (auto delegate = AlipayManager::sharedManager()->delegate()) {
        delegate->AlipayPayResponse(resultDic);
    }
}

// The Alipay kit may answer on a thread of its own; the result is handed over on the thread
// that routed the URL, the main one.
kits::AlipayKit::ResultCallback alipayResultCallback() {
    // The thread id is captured when the callback is made, during URL routing, not when it runs.
    return [routingThread = std::this_thread::get_id()](const nlohmann::ordered_json& resultDic) {
        if (std::this_thread::get_id() == routingThread) {
            forwardAlipayResult(resultDic);
        } else {
            // resultDic is copied into the posted task, because the reference passed in is only
            // guaranteed for this call.
            foundation::dispatchAsyncMain([resultDic] { forwardAlipayResult(resultDic); });
        }
    };
}

// What the social kit refused, by host: Alipay's payment results and WeChat's answers.
void routeByHost(const std::optional<kits::ReturningURL>& url) {
    // A URL that fails to parse gets an empty host and matches neither branch.
    const std::string host = url ? url->host : std::string();
    if (host == "safepay") {
        kits::AlipayKit::shared().processOrderWithPaymentResult(url, alipayResultCallback());
    } else if (host == "pay" || host == "oauth") {
        kits::WeChatKit::shared().handleOpenURL(url, WXApiManager::sharedManager());
    }
}

} // namespace

bool AppDelegate::didFinishLaunchingWithOptions(const nlohmann::ordered_json& launchOptions) {
    auto& app = ui::Application::shared();
    const auto& config = AppConfig::shared();
    kits::LocationServices::shared().configure(
        {AppConfig::identity().programName,
         kits::LocationServices::positionFromText(config.fixedLocation())});

    app.setStatusBarHidden(false);
    window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    window_->setRootViewController(std::make_shared<QRVTabBarController>());
    window_->setBackgroundColor(ui::Color::white());
    window_->makeKeyAndVisible();

    auto& wechat = kits::WeChatKit::shared();
    wechat.registerApp(config.wechatAppId());
    // This stores the inverse of isWXAppInstalled: true when WeChat is absent.
    UserManager::share()->setIsWeChatAppHide(!wechat.isWXAppInstalled());

    auto& social = kits::SocialKit::shared();
    social.openLog(true);
    social.setAppKey(config.socialAppKey());
    // The social kit's app key is set before the platforms are registered.
    setupSocialPlatforms();
    setupOtherServices();
    kits::PhotoLibrary::shared().setFolder(config.picturesFolder());

    // The version is compared as a number. From 8.0 the user-notification settings are registered.
    // From 10.0 the config call is used, with this object as its delegate; from 8.0 up to 10.0 the
    // types call is used. Below 8.0 neither is made before the push client starts.
    double version = app.systemVersion();
    if (version >= 8.0) {
        app.registerUserNotificationSettings(kBadgeSoundAlert);
    }
    auto& push = kits::PushClient::shared();
    if (version >= 10.0) {
        push.registerForRemoteNotificationConfig({.types = kBadgeSoundAlert},
                                                 std::weak_ptr<AppDelegate>(shared_from_this()));
    } else if (version >= 8.0) {
        push.registerForRemoteNotificationTypes(kBadgeSoundAlert, {});
    }
    push.startWithLaunchOptions(launchOptions, config.pushAppKey(), config.pushChannel(), true, "");
    return true;
}

void AppDelegate::setupSocialPlatforms() {
    const auto& config = AppConfig::shared();
    auto& social = kits::SocialKit::shared();
    social.setPlatform(kits::SocialKit::Platform::QQ, config.qqAppId(), "", config.qqRedirectUrl());
    social.setPlatform(kits::SocialKit::Platform::Sina, config.weiboAppKey(),
                       config.weiboAppSecret(), config.weiboRedirectUrl());
}

void AppDelegate::didEnterBackground() {
    // The badge is cleared on entering the background as well as on returning to the foreground.
    ui::Application::shared().setApplicationIconBadgeNumber(0);
}

void AppDelegate::willEnterForeground() {
    auto& app = ui::Application::shared();
    app.setApplicationIconBadgeNumber(0);
    // Returning to the foreground also cancels every pending local notification.
    app.cancelAllLocalNotifications();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(
    const std::vector<std::uint8_t>& token) {
    kits::PushClient::shared().registerDeviceToken(token);
}

void AppDelegate::didReceiveRemoteNotification(const nlohmann::ordered_json& payload,
                                               std::function<void(int fetchResult)> completion) {
    // The alert appears only while the app is active. The push client gets the payload in every
    // state, and completion runs after that.
    if (ui::Application::shared().applicationState() == ui::ApplicationState::Active) {
        auto alert = std::make_shared<ui::AlertController>("推送消息", alertText(payload));
        alert->addAction("OK", ui::AlertActionStyle::Cancel);
        // With no root controller the alert is skipped, but the payload is still handled.
        if (auto top = ShowTip::appRootViewController()) {
            top->presentViewController(alert, true);
        }
    }
    kits::PushClient::shared().handleRemoteNotification(payload);
    if (completion) {
        completion(0);
    }
}

void AppDelegate::willPresentNotification(const kits::Notification& notification,
                                          std::function<void(int options)> completion) {
    // Only push-triggered notifications reach the push client, yet every notification is presented
    // with badge, sound and alert.
    if (notification.trigger == kits::Notification::Trigger::Push) {
        kits::PushClient::shared().handleRemoteNotification(notification.userInfo);
    }
    if (completion) {
        completion(kBadgeSoundAlert);
    }
}

void AppDelegate::didReceiveNotificationResponse(const kits::Notification& notification,
                                                 std::function<void()> completion) {
    if (notification.trigger == kits::Notification::Trigger::Push) {
        kits::PushClient::shared().handleRemoteNotification(notification.userInfo);
    }
    if (completion) {
        completion();
    }
}

bool AppDelegate::openURLWithOptions(const std::string& text,
                                     const nlohmann::ordered_json& options) {
    const auto url = kits::ReturningURL::parse(text);
    if (kits::SocialKit::shared().handleOpenURL(url, options)) {
        return true;
    }
    routeByHost(url);
    return false;
}

bool AppDelegate::openURL(const std::string& text, const std::string& sourceApplication,
                          const nlohmann::ordered_json& annotation) {
    const auto url = kits::ReturningURL::parse(text);
    if (kits::SocialKit::shared().handleOpenURL(url, sourceApplication, annotation)) {
        return true;
    }
    routeByHost(url);
    return false;
}

bool AppDelegate::handleOpenURL(const std::string& text) {
    const auto url = kits::ReturningURL::parse(text);
    if (kits::SocialKit::shared().handleOpenURL(url)) {
        return true;
    }
    return kits::WeChatKit::shared().handleOpenURL(url, WXApiManager::sharedManager());
}

std::optional<std::string> AppDelegate::logDic(const nlohmann::ordered_json& dictionary) {
    // Null, an empty object and an empty array all give none.
    if (dictionary.empty()) {
        return std::nullopt;
    }
    // Indented by four spaces.
    return dictionary.dump(4);
}
