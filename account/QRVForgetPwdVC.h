/*
 * The phone form titled 忘记密码 with a 新密码 field; its getters return the form's own controls.
 */
#pragma once

#include "account/QRVPhoneFormVC.h"

// The password-reset screen, "忘记密码".
class QRVForgetPwdVC : public QRVPhoneFormVC {
public:
    QRVForgetPwdVC() : QRVPhoneFormVC("忘记密码", "新密码") {}

    std::shared_ptr<ui::TextField> pwdText() { return passwordField(); }
    std::shared_ptr<ui::Button> resetBtn() { return confirmButton(); }
};
