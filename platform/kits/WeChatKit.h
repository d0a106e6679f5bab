#pragma once

#include <string>

namespace kits {

// The WeChat kit: app registration and whether the WeChat app is installed.
class WeChatKit {
public:
    static WeChatKit& shared();

    // Registers the application's id with WeChat; false when the id is empty.
    bool registerApp(const std::string& appId);
    bool isWXAppInstalled() const { return installed_; }

    // The id last registered, empty before registration.
    const std::string& appId() const { return appId_; }

    void setInstalledForTesting(bool installed) { installed_ = installed; }
    void resetForTesting();

private:
    std::string appId_;
    bool installed_ = false; // no WeChat on this desktop
};

} // namespace kits
