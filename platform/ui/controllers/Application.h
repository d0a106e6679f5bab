#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Window;

enum class StatusBarStyle { Default, LightContent };
enum class ApplicationState { Active, Inactive, Background };

// The running application: status bar, icon badge, system requests it records, its windows.
class Application {
public:
    static Application& shared();

    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden);
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style);

    int applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(int number) { badgeNumber_ = number; }
    void cancelAllLocalNotifications() { ++cancelAllLocalNotificationsCount_; }
    // How many times cancelAllLocalNotifications ran.
    int cancelAllLocalNotificationsCount() const { return cancelAllLocalNotificationsCount_; }
    // Every type mask registered, in order.
    void registerUserNotificationSettings(int types) { notificationSettings_.push_back(types); }
    const std::vector<int>& registeredUserNotificationSettings() const {
        return notificationSettings_;
    }

    // Set by the desktop program (and tests) as the window gains and loses focus.
    ApplicationState applicationState() const { return state_; }
    void setApplicationState(ApplicationState state) { state_ = state; }

    // The application's version text ("1.2"), as its bundle gives it; set by the program at
    // start-up and kept by resetForTesting.
    const std::string& bundleShortVersionString() const { return version_; }
    void setBundleShortVersionString(std::string version) { version_ = std::move(version); }

    // The device's system version as a number.
    double systemVersion() const { return systemVersion_; }
    void setSystemVersion(double version) { systemVersion_ = version; }

    // Records the address and launches nothing. Answers true for web (http, https) addresses
    // only: the desktop has no system settings, so a settings address ("prefs:root=...", such as
    // "prefs:root=NOTIFICATIONS_ID") answers false, as does any other scheme.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    // The window made key last, or null.
    std::shared_ptr<Window> keyWindow() const;
    // Every live window, in the order they were created.
    const std::vector<Window*>& windows() const { return windows_; }

    // Back to the launch state; live windows stay listed, none is key.
    void resetForTesting();

private:
    friend class Window;
    Application() = default;
    // The status bar is drawn over the key window's top.
    void statusBarNeedsDisplay();

    bool statusBarHidden_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    int badgeNumber_ = 0;
    int cancelAllLocalNotificationsCount_ = 0;
    std::vector<int> notificationSettings_;
    ApplicationState state_ = ApplicationState::Active;
    double systemVersion_ = 13.0;
    std::string version_;
    std::vector<std::string> openedURLs_;
    // Windows add and remove themselves, so these never dangle.
    Window* keyWindow_ = nullptr;
    std::vector<Window*> windows_;
};

} // namespace ui
