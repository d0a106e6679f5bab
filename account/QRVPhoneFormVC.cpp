/*
 * Builds a phone form of four lazily created views: a phone field, a masked password field with
 * the given placeholder, a verification-code row with its button, and a confirm button. These are
 * stacked in one column. Each accessor creates its view once, so viewDidLoad adds and
 * layoutConstraints places the same instances.
 */
#include "account/QRVPhoneFormVC.h"

#include "account/LoginFormStyle.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

QRVPhoneFormVC::QRVPhoneFormVC(std::string screenTitle, std::string passwordPlaceholder)
    : screenTitle_(std::move(screenTitle)), passwordPlaceholder_(std::move(passwordPlaceholder)) {}

std::shared_ptr<ui::TextField> QRVPhoneFormVC::phoneNum() {
    if (!phoneNum_) {
        phoneNum_ = LoginFormStyle::roundField("手机号码");
    }
    return phoneNum_;
}

std::shared_ptr<ui::TextField> QRVPhoneFormVC::passwordField() {
    if (!passwordField_) {
        passwordField_ = LoginFormStyle::roundField(passwordPlaceholder_);
        // A password is never shown in clear.
        passwordField_->setSecureTextEntry(true);
    }
    return passwordField_;
}

std::shared_ptr<QRVTextAndBtnView> QRVPhoneFormVC::verificationCode() {
    if (!verificationCode_) {
        verificationCode_ = QRVTextAndBtnView::initWithPlaceholder("验证码", "获取验证码");
        // Only the code row's button gets the money text colour; the row is then given the shared
        // rounded look.
        verificationCode_->btn()->setTitleColor(Style::moneyText, ui::ControlStateNormal);
        LoginFormStyle::roundRow(*verificationCode_);
    }
    return verificationCode_;
}

std::shared_ptr<ui::Button> QRVPhoneFormVC::confirmButton() {
    if (!confirmButton_) {
        confirmButton_ = LoginFormStyle::accentButton("确定");
    }
    return confirmButton_;
}

void QRVPhoneFormVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle(screenTitle_);
    mainView()->setBackgroundColor(Style::pageBackground);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             phoneNum(), passwordField(), verificationCode(), confirmButton()}) {
        mainView()->addSubview(view);
    }
    layoutConstraints();
}

void QRVPhoneFormVC::layoutConstraints() {
    // The column runs top to bottom in this order, and each view is paired with its scaled value:
    // 31, 15, 15 and 33.
    LoginFormStyle::layoutColumn(mainView(), {{phoneNum(), sp(31)},
                                              {passwordField(), sp(15)},
                                              {verificationCode(), sp(15)},
                                              {confirmButton(), sp(33)}});
}
