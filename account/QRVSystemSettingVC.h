#pragma once

#include "shell/XQNavController.h"
#include "shell/widgets/QRVAlertView.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"

#include <memory>

// The system-settings screen, "系统设置": a push switch that mirrors the system's notification
// permission and offers the application's page in the system settings, the terms of use, the
// version text and clearing the cache.
class QRVSystemSettingVC : public XQNavController {
public:
    std::shared_ptr<QRVSetUpOtherBtn> pushBtn();
    std::shared_ptr<QRVSetUpOtherBtn> useProtocolBtn();
    std::shared_ptr<QRVSetUpOtherBtn> versionBtn();
    std::shared_ptr<QRVSetUpOtherBtn> cacheBtn();
    // The prompt to open the system settings, made on first access.
    std::shared_ptr<QRVAlertView> qrvAlertViews();

    void layoutConstraints() override;

    // The application's page in the system settings.
    static constexpr const char* kSettingsURL = "prefs:root=com.plumcrest.Quorvane";

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // Sets the switch from the system's permission, then runs `then` when given.
    void updateSwitch(std::function<void()> then = {});

    std::shared_ptr<QRVSetUpOtherBtn> pushBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> useProtocolBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> versionBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> cacheBtn_;
    std::shared_ptr<QRVAlertView> qrvAlertViews_;
};
