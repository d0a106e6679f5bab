/*
 * Runs the system-settings screen: four lazily built rows, stacked by SettingsRows, with the push
 * switch kept in step with the system's notification permission. The switch never changes the
 * permission itself. Each tap re-reads the permission and resets the switch to match, and only
 * then shows the alert that offers the system settings. viewWillAppear re-reads the permission as
 * well, so a change made in the system settings shows when the user comes back. The permission is
 * read asynchronously, and the callbacks hold the screen weakly.
 */
#include "account/QRVSystemSettingVC.h"

#include "account/SettingsRows.h"
#include "platform/kits/UserNotifications.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/signals/ControlSignals.h"

std::shared_ptr<QRVSetUpOtherBtn> QRVSystemSettingVC::pushBtn() {
    if (!pushBtn_) {
        pushBtn_ = QRVSetUpOtherBtn::initControlsWithTitle("推送");
        // A tap moves the switch on screen, so updateSwitch first puts it back to the real
        // permission, and only then does the alert open.
        reactive::controlEvents(pushBtn_->mySwitch(), ui::ControlEventTouchUpInside)
            .subscribe(
                [weak = weakSelf<QRVSystemSettingVC>()](const std::shared_ptr<ui::Control>&) {
                    if (auto self = weak.lock()) {
                        // The inner callback captures the same weak pointer, not self, so neither
                        // the subscription nor the pending query keeps the screen alive.
                        self->updateSwitch([weak] {
                            if (auto screen = weak.lock()) {
                                screen->qrvAlertViews()->show();
                            }
                        });
                    }
                })
            .disposedBy(disposables());
    }
    return pushBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVSystemSettingVC::useProtocolBtn() {
    if (!useProtocolBtn_) {
        useProtocolBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr("使用协议", "");
    }
    return useProtocolBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVSystemSettingVC::versionBtn() {
    if (!versionBtn_) {
        // The version text is read once, when the row is first made.
        versionBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr(
            "版本", ui::Application::shared().bundleShortVersionString());
    }
    return versionBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVSystemSettingVC::cacheBtn() {
    if (!cacheBtn_) {
        cacheBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr("清理缓存", "");
    }
    return cacheBtn_;
}

std::shared_ptr<QRVAlertView> QRVSystemSettingVC::qrvAlertViews() {
    if (!qrvAlertViews_) {
        qrvAlertViews_ = QRVAlertView::initWithContentText(
            "请前往系统设置界面并找到晴岚通，打开或关闭推送功能", std::string("取消"), "前往");
        qrvAlertViews_->setLeftBlock([] {});
        // The right button, "前往", opens kSettingsURL through the application.
        qrvAlertViews_->setRightBlock([] { ui::Application::shared().openURL(kSettingsURL); });
    }
    return qrvAlertViews_;
}

void QRVSystemSettingVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("系统设置");
    for (const auto& row : {pushBtn(), useProtocolBtn(), versionBtn(), cacheBtn()}) {
        mainView()->addSubview(row);
    }
    layoutConstraints();
}

void QRVSystemSettingVC::layoutConstraints() {
    // The push row is 78 design points tall and the other three are 48; SettingsRows scales the
    // heights and spaces the rows 0.5 sp apart.
    SettingsRows::stack(
        mainView(),
        {{pushBtn(), 78}, {useProtocolBtn(), 48}, {versionBtn(), 48}, {cacheBtn(), 48}});
}

void QRVSystemSettingVC::viewWillAppear(bool animated) {
    XQNavController::viewWillAppear(animated);
    // The permission is re-read on every appearance, including the return from the system
    // settings, with no follow-up action.
    updateSwitch();
}

void QRVSystemSettingVC::updateSwitch(std::function<void()> then) {
    kits::UserNotifications::shared().getNotificationSettings(
        [weak = weakSelf<QRVSystemSettingVC>(),
         then = std::move(then)](const kits::NotificationSettings& settings) {
            auto self = weak.lock();
            // If the screen is gone, neither the switch nor `then` is touched.
            if (!self) {
                return;
            }
            // The switch is on when any notification type is granted, and off only for None. It is
            // set without animation, and `then` runs right after it in the same callback.
            self->pushBtn()->mySwitch()->setOn(settings.types != kits::NotificationSettings::None,
                                               false);
            if (then) {
                then();
            }
        });
}
