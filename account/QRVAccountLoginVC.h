#pragma once

#include "shell/XQNavController.h"
#include "shell/widgets/LMAlertView.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"

#include <memory>

// The login-account screen, "登录账号": the phone number and the two password rows open the
// one-line editor; "退出" asks, then logs out and returns to the stack's root.
class QRVAccountLoginVC : public XQNavController {
public:
    std::shared_ptr<QRVSetUpOtherBtn> accountPhoneBtn();
    std::shared_ptr<QRVSetUpOtherBtn> changePwdBtn();
    std::shared_ptr<QRVSetUpOtherBtn> confirmPwdBtn();
    std::shared_ptr<QRVSetUpOtherBtn> accountOutBtn();
    // The log-out confirmation, made on first access.
    std::shared_ptr<LMAlertView> signOutView();

    void layoutConstraints() override;
    void tapAccountBtns(QRVSetUpOtherBtn& sender);

    // Seconds between the confirmed log-out and the return to the root screen.
    static constexpr double kPopDelay = 0.2;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<QRVSetUpOtherBtn> editableRow(const std::string& title,
                                                  const std::string& value);
    // Clears the user store, then pops to the root once the delay has passed.
    void signOut();

    std::shared_ptr<QRVSetUpOtherBtn> accountPhoneBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> changePwdBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> confirmPwdBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> accountOutBtn_;
    std::shared_ptr<LMAlertView> signOutView_;
};
