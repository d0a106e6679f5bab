/*
 * Tests the login screen through its views. It covers the login button's enabled state and colour
 * as text is typed, phone login success and refusal against the fixture server, the trips to
 * password reset and registration and back, QQ and Weibo login through a stubbed social kit,
 * WeChat's sex mapping, and the layout of the form and the social band across screen widths. Input
 * goes through taps and insertText as a user would enter it. Time moves only through the run loop
 * and settle, which lets the tests check states between a tap and the server's answer.
 */
#include "account/QRVForgetPwdVC.h"
#include "account/QRVLoginVC.h"
#include "account/QRVRegistVC.h"
#include "account/QRVSocialLoginFlow.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kits/SocialKit.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/views/Screen.h"
#include "shell/UserManager.h"
#include "tests/account/LoginFixture.h"

#include <chrono>
#include <cmath>

namespace {

using accounttest::answer;
using accounttest::json;
using Fields = testsupport::FixtureServer::Fields;

// The enabled button's colour; grey(204) is the disabled one.
constexpr ui::Color kAccent = ui::Color::rgb(0, 200, 232);

// Layout values are compared within 0.01 points, because scaled sizes such as 43 * 320 / 375 are
// not whole numbers.
bool near(double a, double b) {
    return std::abs(a - b) < 0.01;
}

class LoginScreenTest : public accounttest::LoginFixture {
protected:
    // Taps the field and types, as a person does.
    void type(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
        // The tap comes first because insertText only reaches the field once it is first
        // responder, which the assertion checks.
        tap(field);
        ASSERT_TRUE(field->isFirstResponder());
        for (char c : text) {
            field->insertText(std::string(1, c));
        }
        settle(0);
    }
    std::shared_ptr<ui::View> firstResponder() { return window()->firstResponder(); }
    ui::Rect frameInWindow(const std::shared_ptr<ui::View>& view) {
        return view->convertRectToView(view->bounds(), nullptr);
    }
};

TEST_F(LoginScreenTest, TheLoginButtonFollowsWhatIsTyped) {
    auto login = openLogin();
    auto button = login->loginBtn();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->backgroundColor(), ui::Color::grey(204));

    // Ten digits and then an eleventh: the button stays off until the number is complete and a
    // password exists.
    type(login->phoneNum(), "1391234567");
    EXPECT_FALSE(button->isEnabled());
    type(login->phoneNum(), "8");
    EXPECT_FALSE(button->isEnabled()) << "no password yet";
    type(login->pwdNum()->textField(), "pw");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->backgroundColor(), kAccent);
    EXPECT_EQ(login->pwdNum()->textField()->displayedText(), "••");
    EXPECT_EQ(login->phoneNum()->displayedText(), "13912345678");

    login->pwdNum()->textField()->deleteBackward();
    login->pwdNum()->textField()->deleteBackward();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->backgroundColor(), ui::Color::grey(204));
    // setText bypasses the edit path, so the view model keeps the last typed number.
    login->phoneNum()->setText("");
    EXPECT_EQ(login->loginViewModel()->phoneNo(), "13912345678")
        << "a text set by the program is not an edit";
}

TEST_F(LoginScreenTest, ASuccessfulLoginLandsOnTheRootScreen) {
    server.setReply("/LoginInq", answer({{"code", "0000"}, {"data", "ok"}}, 0.4));
    auto login = openLogin();
    type(login->phoneNum(), "13912345678");
    type(login->pwdNum()->textField(), "pw");
    ASSERT_TRUE(firstResponder());

    // The tap sends the request from the loop and returns before the server answers.
    const ui::Point centre = frameInWindow(login->loginBtn()).origin;
    const double now = foundation::RunLoop::main().now();
    // The touches go straight to the window, so no loop turn runs before the checks below, which
    // see the state before any answer.
    window()->sendTouch({centre.x + 5, centre.y + 5}, ui::TouchPhase::Began, now);
    window()->sendTouch({centre.x + 5, centre.y + 5}, ui::TouchPhase::Ended, now);
    EXPECT_FALSE(firstResponder()) << "the keyboard goes away";
    EXPECT_EQ(loginOverlays().size(), 1u);
    EXPECT_EQ(mineNav()->topViewController(), login) << "nothing answered yet";
    // The server's threads do not wake the loop: it runs in short slices.
    auto& loop = foundation::RunLoop::main();
    // Up to 2000 slices of 0.01 each, which bounds the wait for the request to reach the server at
    // about 20 s.
    for (int i = 0; i < 2000 && server.requests().empty(); ++i) {
        loop.runUntil([&] { return !server.requests().empty(); }, 0.01);
    }
    ASSERT_EQ(requestPaths(), std::vector<std::string>{"/LoginInq"});

    // The answer is a task on the loop: its turn pops to the root screen.
    ASSERT_TRUE(loop.runUntil([&] { return mineNav()->viewControllers().size() == 1; }, 20));
    settle(3);
    EXPECT_TRUE(loginOverlays().empty());
    EXPECT_EQ(UserManager::share()->cellPhone(), "13912345678");
    // Only the phone is stored, and the nickname stays empty.
    EXPECT_EQ(UserManager::share()->userNickName(), "") << "a phone login stores no profile";
}

TEST_F(LoginScreenTest, ARefusedLoginKeepsTheScreenAndTheTexts) {
    // The refusal's data string becomes the tip, and both typed texts stay in place.
    server.setReply("/LoginInq", answer({{"code", "1001"}, {"data", "密码错误"}}));
    auto login = openLogin();
    type(login->phoneNum(), "13912345678");
    type(login->pwdNum()->textField(), "pw");
    tap(login->loginBtn());
    awaitRequests(1);
    EXPECT_EQ(tips(), std::vector<std::string>{"密码错误"});
    EXPECT_EQ(mineNav()->topViewController(), login);
    EXPECT_EQ(login->phoneNum()->text(), "13912345678");
    EXPECT_EQ(login->pwdNum()->textField()->text(), "pw");
    settle(3);
    EXPECT_TRUE(loginOverlays().empty());
}

TEST_F(LoginScreenTest, ForgottenPasswordAndRegistrationComeBackToTheTypedTexts) {
    auto login = openLogin();
    type(login->phoneNum(), "139");
    type(login->pwdNum()->textField(), "abc");
    struct Case {
        std::shared_ptr<ui::Button> button;
        std::string title;
    };
    for (const auto& c :
         {Case{login->pwdNum()->btn(), "忘记密码"}, Case{login->registBtn(), "注册"}}) {
        // Each button pushes its own titled screen. The back action returns to the same login
        // screen, whose texts must survive both trips.
        tap(c.button);
        auto top = mineNav()->topViewController();
        ASSERT_NE(top, login);
        EXPECT_EQ(top->title(), c.title);
        // Both pushed screens are used as XQNavController for their back action.
        std::static_pointer_cast<XQNavController>(top)->leftClick();
        settle();
        EXPECT_EQ(mineNav()->topViewController(), login);
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<QRVLoginVC>(mineNav()->topViewController()));
    EXPECT_EQ(login->phoneNum()->text(), "139");
    EXPECT_EQ(login->pwdNum()->textField()->text(), "abc");
}

// The stub records which platform was asked and answers with the case's profile or with an error.
// Only a full profile leads to a ThreeLoginInq post of its fields, a stored nickname and a pop to
// root; an error or a missing name sends nothing.
TEST_F(LoginScreenTest, QQAndWeiboLogInWithTheKitsProfile) {
    struct Case {
        std::string name;
        int tag;
        kits::SocialKit::Platform platform;
        std::optional<kits::SocialKit::UserInfo> info;
        bool sent;
    };
    kits::SocialKit::UserInfo full{"uid-1", "张三", "http://img.example.com/q.png", "男"};
    kits::SocialKit::UserInfo nameless{"uid-2", std::nullopt, "http://img.example.com/w.png", "女"};
    const std::vector<Case> cases = {
        {"QQ", 101, kits::SocialKit::Platform::QQ, full, true},
        {"Weibo", 103, kits::SocialKit::Platform::Sina, full, true},
        {"the kit answers an error", 101, kits::SocialKit::Platform::QQ, std::nullopt, false},
        {"no user name", 103, kits::SocialKit::Platform::Sina, nameless, false},
    };
    server.setReply("/ThreeLoginInq", answer({{"code", "0000"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A known old nickname in each case shows whether the login overwrote it.
        UserManager::share()->setUserNickName("旧昵称");
        std::vector<kits::SocialKit::Platform> asked;
        kits::SocialKit::shared().setUserInfoProviderForTesting(
            [&](kits::SocialKit::Platform platform,
                const kits::SocialKit::UserInfoCompletion& completion) {
                asked.push_back(platform);
                if (c.info) {
                    completion(c.info, std::nullopt);
                } else {
                    completion(std::nullopt, kits::SocialKit::Error{2008, "not installed"});
                }
            });
        auto login = openLogin();
        // One typed digit makes the phone field first responder, so the tap can be seen to end
        // editing.
        type(login->phoneNum(), "1");
        const std::size_t before = server.requests().size();
        // Tag 101 picks the QQ button, and any other tag picks Weibo.
        tap(c.tag == 101 ? login->qqLoginBtn() : login->weiboLoginBtn());
        EXPECT_FALSE(firstResponder()) << "editing ends before the flow starts";
        EXPECT_EQ(asked, std::vector<kits::SocialKit::Platform>{c.platform});
        if (c.sent) {
            awaitRequests(before + 1);
            EXPECT_EQ(server.requests().back().formFields,
                      (Fields{{"uid", "uid-1"},
                              {"name", "张三"},
                              {"touxiang", "http://img.example.com/q.png"},
                              {"sex", "男"}}));
            EXPECT_EQ(UserManager::share()->userNickName(), "张三");
            EXPECT_EQ(mineNav()->viewControllers().size(), 1u);
        } else {
            settle();
            EXPECT_TRUE(requestsAnswered()) << "nothing was sent";
            EXPECT_EQ(server.requests().size(), before);
            EXPECT_EQ(UserManager::share()->userNickName(), "旧昵称");
            EXPECT_EQ(mineNav()->topViewController(), login);
            // Cases that sent nothing pop back by hand so the next openLogin starts from the root.
            mineNav()->popToRootViewControllerAnimated(false);
        }
        settle(3);
    }
}

// Only a JSON number equal to 1, as int or 1.0, maps to the male value; 2, a missing field, the
// string "1" and true all map to the female one. Non-string openid and nickname become their
// decimal text, and a missing headimgurl leaves touxiang empty.
TEST_F(LoginScreenTest, OnlyTheNumberOneIsMale) {
    server.setReply(answer({{"code", "0000"}}));
    struct Case {
        json sex;
        const char* expected;
    };
    for (const auto& c : {Case{1, "男"}, Case{1.0, "男"}, Case{2, "女"}, Case{nullptr, "女"},
                          Case{"1", "女"}, Case{true, "女"}}) {
        auto model = ViewModel::create<QRVLoginViewModel>();
        json info = {{"openid", "o"}, {"nickname", "n"}, {"headimgurl", "h"}};
        if (!c.sex.is_null()) {
            info["sex"] = c.sex;
        }
        QRVSocialLoginFlow::logInWithWechatUserInfo(info, *model);
        EXPECT_EQ(model->sex(), c.expected) << c.sex.dump();
    }
    auto model = ViewModel::create<QRVLoginViewModel>();
    QRVSocialLoginFlow::logInWithWechatUserInfo({{"openid", 42}, {"nickname", 7}}, *model);
    EXPECT_EQ(model->uid(), "42");
    EXPECT_EQ(model->name(), "7");
    EXPECT_FALSE(model->touxiang()) << "a missing head image stays missing";
    // The six mapping calls each send a request; the last call lacks headimgurl and is expected to
    // send none, so six are awaited.
    awaitRequests(6);
}

// The band of social buttons, by screen width and whether WeChat is installed.
struct BandCase {
    double width;
    bool wechat;
};

class LoginLayoutTest : public LoginScreenTest, public ::testing::WithParamInterface<BandCase> {
protected:
    // Both hooks read the test parameter, so SetUp launches each case with its own width and
    // WeChat flag.
    bool wechatInstalled() const override { return GetParam().wechat; }
    ui::Size screenSize() const override { return {GetParam().width, 667}; }
};

TEST_P(LoginLayoutTest, PlacesTheFormAndTheSocialButtons) {
    auto login = openLogin();
    const double w = GetParam().width;
    // W scales design values made for a 375-point width; for example, at 320 the rows are 43 * 320
    // / 375 ≈ 36.69 high.
    const double W = w / 375;

    for (const auto& row : std::vector<std::shared_ptr<ui::View>>{
             login->phoneNum(), login->pwdNum(), login->loginBtn(), login->registBtn()}) {
        EXPECT_TRUE(near(row->frame().width(), 290)) << "290 points on every screen";
        EXPECT_TRUE(near(row->frame().height(), 43 * W));
        EXPECT_TRUE(near(row->frame().midX(), w / 2));
    }
    EXPECT_TRUE(near(login->phoneNum()->frame().y(), 31 * W));
    // The registration row's top is the phone row's offset plus the rows and gaps above it:
    // 31+43+15+43+33+43+15 = 223, times W.
    EXPECT_TRUE(near(login->registBtn()->frame().y(), (31 + 43 + 15 + 43 + 33 + 43 + 15) * W));

    auto band = login->thirdPartyView();
    EXPECT_TRUE(near(band->frame().height(), 143 * W));
    // The band sits flush with the bottom of mainView.
    EXPECT_TRUE(near(band->frame().maxY(), login->mainView()->bounds().height()));
    const double centre = band->bounds().midX();
    auto qq = login->qqLoginBtn()->frame();
    auto weibo = login->weiboLoginBtn()->frame();
    EXPECT_TRUE(near(qq.width(), 58 * W));
    EXPECT_TRUE(near(qq.y(), 29 * W));
    EXPECT_TRUE(near(weibo.y(), qq.y()));
    // With WeChat there are three buttons with QQ centred and 33 * W between neighbours. Without
    // it, the WeChat button and label are out of the view tree, and QQ and Weibo sit 12.5 * W on
    // either side of the centre.
    if (GetParam().wechat) {
        auto wechat = login->wechatLoginBtn()->frame();
        EXPECT_EQ(login->wechatLoginBtn()->superview(), band);
        EXPECT_TRUE(near(qq.midX(), centre));
        EXPECT_TRUE(near(qq.x() - wechat.maxX(), 33 * W));
        EXPECT_TRUE(near(weibo.x() - qq.maxX(), 33 * W));
        EXPECT_EQ(login->wechatLab()->superview(), band);
    } else {
        EXPECT_FALSE(login->wechatLoginBtn()->superview());
        EXPECT_FALSE(login->wechatLab()->superview());
        EXPECT_TRUE(near(centre - qq.maxX(), 12.5 * W));
        EXPECT_TRUE(near(weibo.x() - centre, 12.5 * W));
    }
    auto caption = login->qqLab()->frame();
    EXPECT_TRUE(near(caption.y(), qq.maxY() + 14 * W));
    EXPECT_TRUE(near(caption.midX(), qq.midX()));
    EXPECT_TRUE(near(caption.width(), qq.width()));

    // Snapshots are taken only at the 375 width, one with WeChat and one without.
    if (w == 375) {
        snapshot(GetParam().wechat ? "login-wechat" : "login");
    }
}

// Four cases: both WeChat states at 375, plus the narrow 320 with WeChat and the wide 414 without.
INSTANTIATE_TEST_SUITE_P(Bands, LoginLayoutTest,
                         ::testing::Values(BandCase{375, false}, BandCase{375, true},
                                           BandCase{320, true}, BandCase{414, false}));

class PhoneFormTest : public LoginScreenTest {};

// The registration and reset screens share the phone form. Each must mask its password and code,
// place its confirm button, and send nothing when confirm or the code button is tapped.
TEST_F(PhoneFormTest, RegistrationAndResetKeepEverythingToThemselves) {
    struct Case {
        std::shared_ptr<QRVPhoneFormVC> screen;
        std::shared_ptr<ui::TextField> password;
        std::shared_ptr<ui::Button> confirm;
        std::string title;
        std::string placeholder;
        std::string snapshotName;
    };
    auto regist = std::make_shared<QRVRegistVC>();
    auto reset = std::make_shared<QRVForgetPwdVC>();
    const std::vector<Case> cases = {
        {regist, regist->pwdNum(), regist->loginBtn(), "注册", "密码", "regist"},
        {reset, reset->pwdText(), reset->resetBtn(), "忘记密码", "新密码", "forget-password"},
    };
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
    // Both screens are pushed onto the Mine tab, the stack that mineNav returns.
    tabs->setSelectedIndex(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        mineNav()->pushViewController(c.screen, true);
        settle();
        EXPECT_EQ(c.screen->title(), c.title);
        EXPECT_EQ(c.password->placeholder(), c.placeholder);
        EXPECT_EQ(c.screen->phoneNum()->placeholder(), "手机号码");
        EXPECT_EQ(c.screen->verificationCode()->textField()->placeholder(), "验证码");

        type(c.screen->phoneNum(), "13912345678");
        type(c.password, "pw");
        type(c.screen->verificationCode()->textField(), "1234");
        EXPECT_EQ(c.screen->phoneNum()->displayedText(), "13912345678");
        EXPECT_EQ(c.password->displayedText(), "••") << "a password is masked";
        EXPECT_EQ(c.screen->verificationCode()->textField()->displayedText(), "••••");
        EXPECT_TRUE(near(c.password->frame().width(), 290));
        // At the default 375 width the scale is 1.0, so the confirm button's top is
        // 31+43+15+43+15+43+33 = 223.
        EXPECT_TRUE(near(c.confirm->frame().y(), (31 + 43 + 15 + 43 + 15 + 43 + 33) * 1.0));
        snapshot(c.snapshotName);

        tap(c.confirm);
        tap(c.screen->verificationCode()->btn());
        settle();
        EXPECT_TRUE(requestsAnswered()) << "nothing was sent";
        EXPECT_TRUE(server.requests().empty());
        EXPECT_EQ(mineNav()->topViewController(), c.screen);
        EXPECT_EQ(c.screen->phoneNum()->text(), "13912345678");
        // Popping without animation and then settling leaves the Mine stack ready for the next
        // case.
        mineNav()->popViewControllerAnimated(false);
        settle();
    }
}

// Takes snapshots of the typed form and of the overlay right after the tap. It then waits for the
// single request so that nothing is still pending when the test ends.
TEST_F(LoginScreenTest, TypedLoginSnapshot) {
    auto login = openLogin();
    type(login->phoneNum(), "13912345678");
    type(login->pwdNum()->textField(), "secret");
    snapshot("login-typed");
    tap(login->loginBtn());
    snapshot("login-overlay");
    awaitRequests(1);
}

} // namespace
