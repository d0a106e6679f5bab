#pragma once

#include "account/QRVTextAndBtnView.h"
#include "shell/XQNavController.h"

#include <memory>
#include <string>

// The form of the registration and password-reset screens: phone, password, verification code
// and a "确定" button. Nothing on it is sent or stored.
class QRVPhoneFormVC : public XQNavController {
public:
    QRVPhoneFormVC(std::string screenTitle, std::string passwordPlaceholder);

    std::shared_ptr<ui::TextField> phoneNum();
    std::shared_ptr<QRVTextAndBtnView> verificationCode();

    void layoutConstraints() override;

protected:
    void viewDidLoad() override;

    std::shared_ptr<ui::TextField> passwordField();
    std::shared_ptr<ui::Button> confirmButton();

private:
    std::string screenTitle_;
    std::string passwordPlaceholder_;
    std::shared_ptr<ui::TextField> phoneNum_;
    std::shared_ptr<ui::TextField> passwordField_;
    std::shared_ptr<QRVTextAndBtnView> verificationCode_;
    std::shared_ptr<ui::Button> confirmButton_;
};
