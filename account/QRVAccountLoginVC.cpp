/*
 * Builds the login-account settings screen as a stack of four 48-high rows. Tapping the phone row
 * or either password row pushes a one-line editor for that row. The exit row is wired through a
 * reactive subscription instead of a target. It opens a confirmation alert whose right button
 * clears the user store and, after kPopDelay, pops to the navigation root.
 */
#include "account/QRVAccountLoginVC.h"

#include "account/QRVSetUpForOneVC.h"
#include "account/SettingsRows.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/signals/ControlSignals.h"
#include "shell/UserManager.h"

// Rows made here send taps to tapAccountBtns, which opens the editor for that row.
std::shared_ptr<QRVSetUpOtherBtn> QRVAccountLoginVC::editableRow(const std::string& title,
                                                                 const std::string& value) {
    auto row = QRVSetUpOtherBtn::initWithTitleAndLabStr(title, value);
    row->addTarget(this, &QRVAccountLoginVC::tapAccountBtns, ui::ControlEventTouchUpInside);
    return row;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVAccountLoginVC::accountPhoneBtn() {
    if (!accountPhoneBtn_) {
        accountPhoneBtn_ = editableRow("手机号", "12345678901");
    }
    return accountPhoneBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVAccountLoginVC::changePwdBtn() {
    if (!changePwdBtn_) {
        changePwdBtn_ = editableRow("修改密码", "");
    }
    return changePwdBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVAccountLoginVC::confirmPwdBtn() {
    if (!confirmPwdBtn_) {
        confirmPwdBtn_ = editableRow("确认密码", "");
    }
    return confirmPwdBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVAccountLoginVC::accountOutBtn() {
    if (!accountOutBtn_) {
        accountOutBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr("退出", "");
        // The subscription is tied to the controller's disposables and captures it weakly, so the
        // alert is shown only while the controller is alive.
        reactive::controlEvents(accountOutBtn_, ui::ControlEventTouchUpInside)
            .subscribe([weak = weakSelf<QRVAccountLoginVC>()](const std::shared_ptr<ui::Control>&) {
                if (auto self = weak.lock()) {
                    self->signOutView()->show();
                }
            })
            .disposedBy(disposables());
    }
    return accountOutBtn_;
}

std::shared_ptr<LMAlertView> QRVAccountLoginVC::signOutView() {
    if (!signOutView_) {
        signOutView_ = LMAlertView::initWithTitle("警告", "退出登录将清除所有信息，是否退出？",
                                                  std::string("放弃"), "确定");
        // The left button runs an empty block, so cancelling only closes the alert.
        signOutView_->setLeftBlock([] {});
        signOutView_->setRightBlock([weak = weakSelf<QRVAccountLoginVC>()] {
            if (auto self = weak.lock()) {
                self->signOut();
            }
        });
    }
    return signOutView_;
}

void QRVAccountLoginVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("登录账号");
    // The rows are added before layoutConstraints, which constrains them against mainView.
    for (const auto& row : {accountPhoneBtn(), changePwdBtn(), confirmPwdBtn(), accountOutBtn()}) {
        mainView()->addSubview(row);
    }
    layoutConstraints();
}

void QRVAccountLoginVC::layoutConstraints() {
    SettingsRows::stack(mainView(), {{accountPhoneBtn(), 48},
                                     {changePwdBtn(), 48},
                                     {confirmPwdBtn(), 48},
                                     {accountOutBtn(), 48}});
}

void QRVAccountLoginVC::tapAccountBtns(QRVSetUpOtherBtn& sender) {
    // The tapped row itself is passed, so the editor knows which row it is editing.
    QRVSetUpEditorVC::pushForRow<QRVSetUpForOneVC>(navigationController().get(),
                                                   sender.sharedSelf<QRVSetUpOtherBtn>());
}

void QRVAccountLoginVC::signOut() {
    // The store is cleared at once, while the pop waits kPopDelay seconds. If the controller or
    // its navigation controller is gone by then, nothing is popped.
    UserManager::deleteAllUserManager();
    foundation::dispatchAfter(kPopDelay, [weak = weakSelf<QRVAccountLoginVC>()] {
        auto self = weak.lock();
        if (self && self->navigationController()) {
            self->navigationController()->popToRootViewControllerAnimated(true);
        }
    });
}
