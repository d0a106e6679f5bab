/*
 * Builds the login screen and connects it to QRVLoginViewModel. Each control is made on first use
 * by its getter: the two field getters feed their text into the model, and the buttons call the
 * click handlers. viewDidLoad adds the views, lays them out and then binds the model, so that a
 * successful phone or social login pops back to the root of the stack. The WeChat button and its
 * caption join the bottom band only when the user manager does not report the WeChat app as
 * hidden.
 */
#include "account/QRVLoginVC.h"

#include "account/LoginFormStyle.h"
#include "account/QRVForgetPwdVC.h"
#include "account/QRVRegistVC.h"
#include "account/QRVSocialLoginFlow.h"
#include "platform/reactive/SwitchToLatest.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/signals/TextSignals.h"
#include "platform/ui/views/Image.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/UserManager.h"

// Created once. The field subscriptions, the click handlers and both commands all use this one
// instance.
std::shared_ptr<QRVLoginViewModel> QRVLoginVC::loginViewModel() {
    if (!loginViewModel_) {
        loginViewModel_ = ViewModel::create<QRVLoginViewModel>();
    }
    return loginViewModel_;
}

std::shared_ptr<ui::TextField> QRVLoginVC::phoneNum() {
    if (!phoneNum_) {
        phoneNum_ = LoginFormStyle::roundField("手机号码");
        // The subscription holds the model weakly; once the model is gone, typed text is dropped
        // rather than keeping the model alive.
        std::weak_ptr<QRVLoginViewModel> model = loginViewModel();
        reactive::textSignal(phoneNum_)
            .subscribe([model](const std::string& text) {
                if (auto self = model.lock()) {
                    self->setPhoneNo(text);
                }
            })
            .disposedBy(disposables());
    }
    return phoneNum_;
}

std::shared_ptr<QRVTextAndBtnView> QRVLoginVC::pwdNum() {
    if (!pwdNum_) {
        // A text field with a trailing 忘记密码 button. Its text feeds the model's password the same
        // way the phone field feeds the phone number.
        pwdNum_ = QRVTextAndBtnView::initWithPlaceholder("密码", "忘记密码");
        LoginFormStyle::roundRow(*pwdNum_);
        std::weak_ptr<QRVLoginViewModel> model = loginViewModel();
        reactive::textSignal(pwdNum_->textField())
            .subscribe([model](const std::string& text) {
                if (auto self = model.lock()) {
                    self->setPassword(text);
                }
            })
            .disposedBy(disposables());
        pwdNum_->btn()->addTarget(this, &QRVLoginVC::forgetPwdClick, ui::ControlEventTouchUpInside);
    }
    return pwdNum_;
}

std::shared_ptr<ui::Button> QRVLoginVC::loginBtn() {
    if (!loginBtn_) {
        loginBtn_ = LoginFormStyle::accentButton("登录");
        // Taps go to loginClick. Whether the button is enabled at all is set in bindReactive from
        // the model's enableLogInSignal.
        loginBtn_->addTarget(this, &QRVLoginVC::loginClick, ui::ControlEventTouchUpInside);
    }
    return loginBtn_;
}

std::shared_ptr<ui::Button> QRVLoginVC::registBtn() {
    if (!registBtn_) {
        // An outlined white button in the secondary text color, set apart from the accent login
        // button; a tap pushes the registration screen.
        registBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        registBtn_->setTitle("注册", ui::ControlStateNormal);
        registBtn_->titleLabel()->setFont(Style::buttonFont());
        registBtn_->setTitleColor(Style::secondaryText, ui::ControlStateNormal);
        registBtn_->setBackgroundColor(ui::Color::white());
        registBtn_->setBorderWidth(0.5);
        registBtn_->setBorderColor(Style::secondaryText);
        registBtn_->setCornerRadius(sp(21.5));
        registBtn_->setClipsToBounds(true);
        registBtn_->addTarget(this, &QRVLoginVC::registClick, ui::ControlEventTouchUpInside);
    }
    return registBtn_;
}

std::shared_ptr<ui::View> QRVLoginVC::thirdPartyView() {
    if (!thirdPartyView_) {
        thirdPartyView_ = std::make_shared<ui::View>();
        thirdPartyView_->setBackgroundColor(ui::Color::white());
    }
    return thirdPartyView_;
}

void QRVLoginVC::loginClick() {
    // Editing ends first so the keyboard closes before the phone login runs. The command takes no
    // input, so it is executed with an empty monostate.
    view()->endEditing(true);
    loginViewModel()->logInCommand().execute({});
}

void QRVLoginVC::registClick() {
    push(std::make_shared<QRVRegistVC>());
}

void QRVLoginVC::forgetPwdClick() {
    push(std::make_shared<QRVForgetPwdVC>());
}

// The tag is the value topBtn switches on. A corner radius of 29 on the 58-point square that
// layoutConstraints sets makes the button a circle, since 58 / 2 = 29.
std::shared_ptr<ui::Button> QRVLoginVC::circularButton(int tag, const char* image) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    button->setTag(tag);
    button->setCornerRadius(sp(29));
    button->setClipsToBounds(true);
    button->setBackgroundImage(ui::Image::named(image), ui::ControlStateNormal);
    button->addTarget(this, &QRVLoginVC::topBtn, ui::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<ui::Label> QRVLoginVC::caption(const char* text) {
    auto label = std::make_shared<ui::Label>();
    label->setText(text);
    label->setFont(Style::captionFont());
    label->setTextColor(Style::secondaryText);
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

std::shared_ptr<ui::Button> QRVLoginVC::qqLoginBtn() {
    if (!qqLoginBtn_) {
        // The tags 101, 102 and 103 given here must match the cases in topBtn.
        qqLoginBtn_ = circularButton(101, "tab_share_qq");
    }
    return qqLoginBtn_;
}

std::shared_ptr<ui::Button> QRVLoginVC::wechatLoginBtn() {
    if (!wechatLoginBtn_) {
        wechatLoginBtn_ = circularButton(102, "tab_share_wechat");
    }
    return wechatLoginBtn_;
}

std::shared_ptr<ui::Button> QRVLoginVC::weiboLoginBtn() {
    if (!weiboLoginBtn_) {
        weiboLoginBtn_ = circularButton(103, "tab_share_weibo");
    }
    return weiboLoginBtn_;
}

std::shared_ptr<ui::Label> QRVLoginVC::qqLab() {
    if (!qqLab_) {
        qqLab_ = caption("QQ登录");
    }
    return qqLab_;
}

std::shared_ptr<ui::Label> QRVLoginVC::wechatLab() {
    if (!wechatLab_) {
        wechatLab_ = caption("微信登录");
    }
    return wechatLab_;
}

std::shared_ptr<ui::Label> QRVLoginVC::weiboLab() {
    if (!weiboLab_) {
        weiboLab_ = caption("微博登录");
    }
    return weiboLab_;
}

void QRVLoginVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("登录");
    mainView()->setBackgroundColor(Style::pageBackground);
    // The form rows and the band are added before layoutConstraints runs, because their
    // constraints refer to the main view and to one another.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             phoneNum(), pwdNum(), loginBtn(), registBtn(), thirdPartyView()}) {
        mainView()->addSubview(view);
    }
    // Only the QQ and Weibo pairs go into the band here; layoutConstraints adds the WeChat pair
    // when it is shown.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             qqLoginBtn(), weiboLoginBtn(), qqLab(), weiboLab()}) {
        thirdPartyView()->addSubview(view);
    }
    layoutConstraints();
    bindReactive();
}

void QRVLoginVC::layoutConstraints() {
    // Stacks the four form rows down the main view. Each pair gives a row and its scaled spacing,
    // and both are passed to LoginFormStyle unchanged.
    LoginFormStyle::layoutColumn(
        mainView(),
        {{phoneNum(), sp(31)}, {pwdNum(), sp(15)}, {loginBtn(), sp(33)}, {registBtn(), sp(15)}});
    auto band = thirdPartyView();
    // The band spans the full width of the main view, sits on its bottom edge and is 143 scaled
    // points high.
    band->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(mainView());
        make.height().equalTo(sp(143));
    });

    const ui::Size buttonSize{sp(58), sp(58)};
    // These are the button and caption pairs that get caption constraints at the end; the WeChat
    // pair is appended only in the branch that shows it.
    std::vector<std::pair<std::shared_ptr<ui::Button>, std::shared_ptr<ui::Label>>> captioned = {
        {qqLoginBtn(), qqLab()}, {weiboLoginBtn(), weiboLab()}};
    // With WeChat hidden, QQ ends 12.5 points left of the band's center and Weibo starts 12.5
    // points right of it. This leaves a 25-point gap centered in the band.
    if (UserManager::share()->isWeChatAppHide()) {
        qqLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(buttonSize);
            make.top().equalTo(band).offset(sp(29));
            make.right().equalTo(layout::centerX(band)).offset(-sp(12.5));
        });
        weiboLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(qqLoginBtn());
            make.centerY().equalTo(qqLoginBtn());
            make.left().equalTo(layout::centerX(band)).offset(sp(12.5));
        });
    } else {
        // WeChat's button and caption enter the band only here, before their constraints are made.
        // In the hidden case they never enter the view tree.
        band->addSubview(wechatLoginBtn());
        band->addSubview(wechatLab());
        captioned.emplace_back(wechatLoginBtn(), wechatLab());
        // QQ sits 29 points below the top of the band, centered across it. WeChat sits 33 points
        // to QQ's left and Weibo 33 points to its right. All three are 58 points square and level
        // with QQ.
        qqLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(buttonSize);
            make.top().equalTo(band).offset(sp(29));
            make.centerX().equalTo(band);
        });
        wechatLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(qqLoginBtn());
            make.centerY().equalTo(qqLoginBtn());
            make.right().equalTo(layout::left(qqLoginBtn())).offset(-sp(33));
        });
        weiboLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(qqLoginBtn());
            make.centerY().equalTo(qqLoginBtn());
            make.left().equalTo(layout::right(qqLoginBtn())).offset(sp(33));
        });
    }
    // Each caption sits 14 points below its button, as wide as the button and centered on it.
    for (const auto& [button, label] : captioned) {
        label->makeConstraints([&](layout::ConstraintMaker& make) {
            make.top().equalTo(layout::bottom(button)).offset(sp(14));
            make.width().equalTo(button);
            make.centerX().equalTo(button);
        });
    }
}

void QRVLoginVC::bindReactive() {
    std::weak_ptr<ui::Button> button = loginBtn();
    loginViewModel()
        ->enableLogInSignal()
        .subscribe([button](const bool& enabled) {
            if (auto b = button.lock()) {
                b->setEnabled(enabled);
                // Besides the enabled state, the background shows whether a login may start:
                // accent when it may, grey when it may not.
                b->setBackgroundColor(enabled ? Style::accent : Style::disabledGrey);
            }
        })
        .disposedBy(disposables());
    popToRootOnSuccess(loginViewModel()->logInCommand());
    popToRootOnSuccess(loginViewModel()->thirdLogInCommand());
}

void QRVLoginVC::popToRootOnSuccess(QRVLoginViewModel::LoginCommand& command) {
    // switchToLatest follows the signal of the newest execution, so each answer that execution
    // sends reaches the check below.
    reactive::switchToLatest(command.executionSignals())
        .subscribe([weak = weakSelf()](const nlohmann::ordered_json& answer) {
            auto self = weak.lock();
            // Pops only if the controller still exists, the answer's code is 0000 and the screen
            // sits in a navigation controller. Any other answer is ignored here.
            if (self && QRVLoginViewModel::succeeded(answer) && self->navigationController()) {
                self->navigationController()->popToRootViewControllerAnimated(true);
            }
        })
        .disposedBy(disposables());
}

void QRVLoginVC::topBtn(ui::Control& sender) {
    view()->endEditing(true);
    switch (sender.tag()) {
    case 101:
        QRVSocialLoginFlow::logInWithPlatform(kits::SocialKit::Platform::QQ, loginViewModel());
        break;
    case 102:
        // Only the WeChat flow receives this controller, as a weak reference. QQ and Weibo go
        // through the shared platform flow with the model alone.
        QRVSocialLoginFlow::logInWithWechat(weak_from_this(), loginViewModel());
        break;
    case 103:
        QRVSocialLoginFlow::logInWithPlatform(kits::SocialKit::Platform::Sina, loginViewModel());
        break;
    default:
        break;
    }
}
