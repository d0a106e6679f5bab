#pragma once

#include "account/QRVLoginViewModel.h"
#include "account/QRVTextAndBtnView.h"
#include "platform/ui/views/Label.h"
#include "shell/XQNavController.h"

#include <functional>
#include <memory>

// The login screen, "登录": phone number and password, the way to registration and password
// reset, and QQ, WeChat and Weibo login. A successful login returns to the stack's root.
class QRVLoginVC : public XQNavController {
public:
    std::shared_ptr<QRVLoginViewModel> loginViewModel();
    std::shared_ptr<ui::TextField> phoneNum();
    std::shared_ptr<QRVTextAndBtnView> pwdNum();
    std::shared_ptr<ui::Button> loginBtn();
    std::shared_ptr<ui::Button> registBtn();
    std::shared_ptr<ui::View> thirdPartyView();
    std::shared_ptr<ui::Button> qqLoginBtn();
    std::shared_ptr<ui::Button> wechatLoginBtn();
    std::shared_ptr<ui::Button> weiboLoginBtn();
    std::shared_ptr<ui::Label> qqLab();
    std::shared_ptr<ui::Label> wechatLab();
    std::shared_ptr<ui::Label> weiboLab();

    void layoutConstraints() override;
    void bindReactive() override;
    // A circular button's tap: 101 QQ, 102 WeChat, 103 Weibo.
    void topBtn(ui::Control& sender);

protected:
    void viewDidLoad() override;

private:
    void loginClick();
    void registClick();
    void forgetPwdClick();
    std::shared_ptr<ui::Button> circularButton(int tag, const char* image);
    std::shared_ptr<ui::Label> caption(const char* text);
    // Back to the root screen after a successful login of the command.
    void popToRootOnSuccess(QRVLoginViewModel::LoginCommand& command);

    std::shared_ptr<QRVLoginViewModel> loginViewModel_;
    std::shared_ptr<ui::TextField> phoneNum_;
    std::shared_ptr<QRVTextAndBtnView> pwdNum_;
    std::shared_ptr<ui::Button> loginBtn_;
    std::shared_ptr<ui::Button> registBtn_;
    std::shared_ptr<ui::View> thirdPartyView_;
    std::shared_ptr<ui::Button> qqLoginBtn_;
    std::shared_ptr<ui::Button> wechatLoginBtn_;
    std::shared_ptr<ui::Button> weiboLoginBtn_;
    std::shared_ptr<ui::Label> qqLab_;
    std::shared_ptr<ui::Label> wechatLab_;
    std::shared_ptr<ui::Label> weiboLab_;
};
