/*
 * Tests QRVLoginViewModel below the screen: the static canLogIn rule over every 1xx prefix and
 * over malformed inputs, the enabling signal, and the phone and social login commands against the
 * fixture server. Each command execution is captured as an Outcome of delivered values and
 * completion. The tests check the loading overlay, the tips, each request's path and form fields,
 * and that UserManager changes only on the exact success reply.
 */
#include "account/QRVLoginViewModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/reactive/Command.h"
#include "shell/UserManager.h"
#include "tests/account/LoginFixture.h"

namespace {

using accounttest::answer;
using accounttest::json;
using Text = QRVLoginViewModel::Text;

TEST(LoginEnablingRuleTest, AcceptsExactlyTheMobilePrefixes) {
    const std::vector<std::string> accepted = {
        "130", "131", "132", "133", "134", "135", "136", "137", "138", "139", "145", "147", "149",
        "150", "151", "152", "153", "155", "156", "157", "158", "159", "170", "171", "173", "175",
        "176", "177", "178", "180", "181", "182", "183", "184", "185", "186", "187", "188", "189"};
    // All 100 prefixes from 100 to 199 are tried, each followed by eight more digits; only the
    // listed ones may enable login.
    for (int prefix = 100; prefix <= 199; ++prefix) {
        const std::string p = std::to_string(prefix);
        const bool expected = std::find(accepted.begin(), accepted.end(), p) != accepted.end();
        EXPECT_EQ(QRVLoginViewModel::canLogIn(p + "12345678", "x"), expected) << p;
    }
}

TEST(LoginEnablingRuleTest, RefusesEverythingButElevenPlainDigitsAndAPassword) {
    struct Case {
        const char* name;
        Text phone;
        Text password;
        bool enabled;
    };
    // Only eleven ASCII digits pass. Spaces, a plus sign, a newline and non-ASCII digits all fail
    // even when the length is right. Any non-empty password is enough, including a non-ASCII one.
    const std::vector<Case> cases = {
        {"valid", "13912345678", "a", true},
        {"empty password", "13912345678", "", false},
        {"no password", "13912345678", std::nullopt, false},
        {"no phone", std::nullopt, "a", false},
        {"10 digits", "1391234567", "a", false},
        {"12 digits", "139123456789", "a", false},
        {"leading space", " 13912345678", "a", false},
        {"trailing space", "13912345678 ", "a", false},
        {"inner space", "139 1234 5678", "a", false},
        {"country code", "+8613912345678", "a", false},
        {"trailing newline", "13912345678\n", "a", false},
        {"full-width digits", "１３９１２３４５６７８", "a", false},
        {"full-width tail", "139１２３４５６７８", "a", false},
        {"Arabic-Indic tail", "139\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668", "a", false},
        {"Chinese password", "18600001111", "密", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QRVLoginViewModel::canLogIn(c.phone, c.password), c.enabled) << c.name;
    }
}

class LoginViewModelTest : public accounttest::LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        model = ViewModel::create<QRVLoginViewModel>();
    }

    // What one execution delivered.
    struct Outcome {
        std::vector<json> values;
        bool completed = false;
    };
    // The Outcome is shared with the subscription, so values that arrive on later loop turns land
    // in an object that is still alive after run returns.
    std::shared_ptr<Outcome> run(QRVLoginViewModel::LoginCommand& command) {
        auto outcome = std::make_shared<Outcome>();
        command.execute({}).subscribe([outcome](const json& v) { outcome->values.push_back(v); },
                                      [outcome] { outcome->completed = true; });
        return outcome;
    }

    std::shared_ptr<QRVLoginViewModel> model;
};

TEST_F(LoginViewModelTest, EnablingSignalStartsFalseAndFollowsBothTexts) {
    EXPECT_FALSE(model->myHUD());
    std::vector<bool> seen;
    model->enableLogInSignal().subscribe([&](const bool& v) { seen.push_back(v); });
    // Subscribing delivers the current false at once.
    EXPECT_EQ(seen, std::vector<bool>{false});
    model->setPhoneNo("13912345678");
    model->setPassword("p");
    model->setPassword("");
    model->setPassword("pw");
    model->setPhoneNo("1391234567");
    // Every set emits, even an unchanged value: the initial false, false for the phone alone, then
    // true, false, true, and false once the phone drops to 10 digits.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, false, true, false}));
}

TEST_F(LoginViewModelTest, PhoneLoginStoresOnlyOnSuccess) {
    struct Case {
        std::string name;
        json reply;
        bool refused = false; // nothing listens
        std::string tip;      // empty: none
    };
    const json success = {{"code", "0000"}, {"data", {{"uid", 7}}}};
    const std::vector<Case> cases = {
        {"code 0000", success},
        {"another code", {{"code", "1001"}, {"data", "密码错误"}}, false, "密码错误"},
        {"code the number 0", {{"code", 0}, {"data", "零"}}, false, "零"},
        {"no code", {{"data", "没有状态"}}, false, "没有状态"},
        {"server not reachable", {}, true, "连接服务器失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserManager::share()->setCellPhone("18600000000");
        UserManager::share()->setUserPwds("old secret");
        if (c.refused) {
            // The refusing URL makes the request fail to connect. That gives the
            // connection-failure tip, and the fixture server records no request.
            env.set("QRV_API_BASE_URL", testsupport::FixtureServer::refusingUrl("/"));
        } else {
            env.set("QRV_API_BASE_URL", server.url("/"));
            server.setReply(answer(c.reply));
        }
        const std::size_t before = server.requests().size();
        model->setPhoneNo("13912345678");
        model->setPassword("s3cret 密码");

        auto outcome = run(model->logInCommand());
        EXPECT_EQ(loginOverlays().size(), 1u) << "shown while the request runs";
        foundation::RunLoop::main().runUntil([&] { return outcome->completed; }, 20);
        settle(0);

        EXPECT_TRUE(outcome->completed);
        EXPECT_EQ(tips(),
                  c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
        // Only the exact success reply counts; a numeric code of 0 or no code fails, and its data
        // string becomes the tip.
        const bool succeeded = c.reply == success;
        EXPECT_EQ(outcome->values, succeeded ? std::vector<json>{c.reply} : std::vector<json>{});
        EXPECT_EQ(UserManager::share()->cellPhone(), succeeded ? "13912345678" : "18600000000");
        EXPECT_EQ(UserManager::share()->userPwds(), succeeded ? "s3cret 密码" : "old secret");
        if (!c.refused) {
            auto requests = server.requests();
            ASSERT_EQ(requests.size(), before + 1);
            EXPECT_EQ(requests.back().path, "/LoginInq");
            EXPECT_EQ(requests.back().formFields,
                      (testsupport::FixtureServer::Fields{{"phone", "13912345678"},
                                                          {"password", "s3cret 密码"}}));
        }
        settle(3);
        EXPECT_TRUE(loginOverlays().empty()) << "hidden when the request ends";
        // Once the request has ended, the model holds no HUD.
        EXPECT_FALSE(model->myHUD());
    }
}

TEST_F(LoginViewModelTest, ASecondTapWhileRunningSendsNothing) {
    server.setReply(answer({{"code", "0000"}}));
    model->setPhoneNo("13912345678");
    model->setPassword("p");
    auto first = run(model->logInCommand());
    bool refused = false;
    // While the first execution runs, the command is disabled, so a second execute errors with
    // kCommandNotEnabled and sends nothing.
    model->logInCommand().execute({}).subscribe({}, {}, [&](const reactive::Error& e) {
        refused = e.code == reactive::kCommandNotEnabled;
    });
    EXPECT_TRUE(refused);
    foundation::RunLoop::main().runUntil([&] { return first->completed; }, 20);
    settle(2);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(first->values.size(), 1u);
    EXPECT_TRUE(loginOverlays().empty());
}

TEST_F(LoginViewModelTest, SocialLoginStoresTheProfileOnlyOnSuccess) {
    struct Case {
        std::string name;
        json reply;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"code 0000", {{"code", "0000"}}, true},
        {"refused", {{"code", "2001"}, {"data", "账号已冻结"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserManager::share()->setUserNickName("旧昵称");
        UserManager::share()->setUserHeadPic(std::nullopt);
        server.setReply(answer(c.reply));
        const std::size_t before = server.requests().size();
        model->setUid("o-42");
        model->setName("小明");
        model->setTouxiang("http://img.example.com/a.png");
        model->setSex("男");
        auto outcome = run(model->thirdLogInCommand());
        EXPECT_EQ(loginOverlays().size(), 1u);
        foundation::RunLoop::main().runUntil([&] { return outcome->completed; }, 20);
        settle(2);
        auto requests = server.requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().path, "/ThreeLoginInq");
        EXPECT_EQ(requests.back().formFields,
                  (testsupport::FixtureServer::Fields{{"uid", "o-42"},
                                                      {"name", "小明"},
                                                      {"touxiang", "http://img.example.com/a.png"},
                                                      {"sex", "男"}}));
        // A refusal delivers no value and leaves the old nickname and the empty head picture in
        // place.
        EXPECT_EQ(outcome->values.size(), c.stored ? 1u : 0u);
        EXPECT_EQ(UserManager::share()->userNickName(), c.stored ? "小明" : "旧昵称");
        EXPECT_EQ(UserManager::share()->userHeadPic(),
                  c.stored ? "http://img.example.com/a.png" : "");
        EXPECT_TRUE(loginOverlays().empty());
    }
}

// A null name ends the command at once, with no request, no overlay and no HUD kept.
TEST_F(LoginViewModelTest, AMissingProfileValueSendsNothing) {
    model->setUid("o-42");
    model->setName(std::nullopt);
    model->setTouxiang("http://img.example.com/a.png");
    model->setSex("女");
    auto outcome = run(model->thirdLogInCommand());
    EXPECT_TRUE(outcome->completed) << "completes at once";
    EXPECT_TRUE(outcome->values.empty());
    settle(2);
    EXPECT_TRUE(requestsAnswered()) << "nothing was sent";
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(loginOverlays().empty());
    EXPECT_FALSE(model->thirdLogInHUD());
}

TEST_F(LoginViewModelTest, EachCommandHidesItsOwnOverlay) {
    // The phone reply is delayed 0.6 s so that the social login finishes first. Each command shows
    // one overlay, and finishing the social login must hide only its own.
    server.setReply("/LoginInq", answer({{"code", "0000"}}, 0.6));
    server.setReply("/ThreeLoginInq", answer({{"code", "0000"}}));
    model->setPhoneNo("13912345678");
    model->setPassword("p");
    model->setUid("u");
    model->setName("n");
    model->setTouxiang("t");
    model->setSex("男");
    auto phone = run(model->logInCommand());
    auto social = run(model->thirdLogInCommand());
    EXPECT_EQ(loginOverlays().size(), 2u);
    foundation::RunLoop::main().runUntil([&] { return social->completed; }, 20);
    settle(1);
    EXPECT_FALSE(phone->completed);
    EXPECT_EQ(loginOverlays().size(), 1u) << "the phone login still runs";
    foundation::RunLoop::main().runUntil([&] { return phone->completed; }, 20);
    settle(2);
    EXPECT_TRUE(loginOverlays().empty());
}

} // namespace
