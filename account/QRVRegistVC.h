/*
 * Registration screen: the phone form titled "注册", with registration names for its password field
 * and button.
 */
#pragma once

#include "account/QRVPhoneFormVC.h"

// The registration screen, "注册".
class QRVRegistVC : public QRVPhoneFormVC {
public:
    QRVRegistVC() : QRVPhoneFormVC("注册", "密码") {}

    std::shared_ptr<ui::TextField> pwdNum() { return passwordField(); }
    std::shared_ptr<ui::Button> loginBtn() { return confirmButton(); }
};
