/*
 * Drives the WeChat login against the fixture server. A tap on the login screen's WeChat button
 * leaves a pending auth request with a 32-character state. A URL that returns from WeChat with
 * that state and a code sends the token request, the profile request and the application's login
 * request, in that order. The tests check the fields of each request, what the user store keeps,
 * which answers are dropped, where the flow stops on refusals, which screen receives the profile,
 * and that the shared login object is the bridge's delegate.
 */
#include "account/QRVWechatLogin.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kits/WeChatKit.h"
#include "shell/AppConfig.h"
#include "shell/UserManager.h"
#include "shell/WXApiManager.h"
#include "tests/account/LoginFixture.h"

namespace {

using accounttest::answer;
using accounttest::json;
using Fields = testsupport::FixtureServer::Fields;

// Canned token and profile replies; the flow reads the token and openid from the first, and the
// second sends them on.
const json kToken = {{"access_token", "T0K"}, {"openid", "OID"}, {"expires_in", 7200}};
const json kUserInfo = {{"openid", "OID"},
                        {"nickname", "微信用户"},
                        {"sex", 1},
                        {"headimgurl", "http://img.example.com/wx.png"}};

class WechatLoginTest : public accounttest::LoginFixture {
protected:
    // Reports WeChat as installed, which the tap on the login button needs before an auth request
    // is made.
    bool wechatInstalled() const override { return true; }

    // Every path answers with success, so the whole flow runs unless a test replaces a reply.
    void SetUp() override {
        LoginFixture::SetUp();
        server.setReply("/sns/oauth2/access_token", answer(kToken));
        server.setReply("/sns/userinfo", answer(kUserInfo));
        server.setReply("/ThreeLoginInq", answer({{"code", "0000"}}));
    }

    // Taps the screen's WeChat button; the state WeChat was handed.
    std::string startOn(const std::shared_ptr<QRVLoginVC>& login) {
        tap(login->wechatLoginBtn());
        const auto& pending = kits::WeChatKit::shared().pendingAuthRequest();
        // An empty string when the tap made no request.
        return pending ? pending->state : "";
    }
    // WeChat returns to the application the way `qrv --open-url` hands a URL over.
    void returnFromWechat(const std::string& query) {
        // The scheme is the configured app id, followed by the oauth path and the query.
        const std::string url = AppConfig::shared().wechatAppId() + "://oauth?" + query;
        appDelegate()->openURLWithOptions(url, json::object());
    }
    // Waits for the requests a flow sends and their answers; no request can follow them.
    void awaitFlow(std::size_t expected) {
        awaitRequests(expected);
        settle();
    }
};

TEST_F(WechatLoginTest, ACodeBecomesATokenAProfileAndALogin) {
    auto login = openLogin();
    const std::string state = startOn(login);
    // Starting again on the same screen replaces the state, so the return below uses the state
    // pending now, not the first one.
    ASSERT_EQ(state.size(), 32u);
    EXPECT_EQ(kits::WeChatKit::shared().pendingAuthRequest()->scope, "snsapi_userinfo");
    EXPECT_NE(startOn(login), state) << "each login has its own state";

    const std::string fresh = kits::WeChatKit::shared().pendingAuthRequest()->state;
    ::testing::internal::CaptureStderr();
    returnFromWechat("code=C0DE&state=" + fresh);
    awaitFlow(3);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find(AppConfig::shared().wechatAppSecret()), std::string::npos);

    auto requests = server.requests();
    ASSERT_EQ(requestPaths(), (std::vector<std::string>{"/sns/oauth2/access_token", "/sns/userinfo",
                                                        "/ThreeLoginInq"}));
    const auto& config = AppConfig::shared();
    EXPECT_EQ(requests[0].method, "GET");
    // The code from the URL is traded with GET, together with the app id, the secret and the grant
    // type.
    EXPECT_EQ(requests[0].queryFields, (Fields{{"appid", config.wechatAppId()},
                                               {"secret", config.wechatAppSecret()},
                                               {"code", "C0DE"},
                                               {"grant_type", "authorization_code"}}));
    EXPECT_EQ(requests[1].queryFields, (Fields{{"access_token", "T0K"}, {"openid", "OID"}}));
    // The login form sends the openid as uid and the picture URL as touxiang, and sex 1 becomes
    // the character 男.
    EXPECT_EQ(requests[2].formFields, (Fields{{"uid", "OID"},
                                              {"name", "微信用户"},
                                              {"touxiang", "http://img.example.com/wx.png"},
                                              {"sex", "男"}}));
    auto store = UserManager::share();
    EXPECT_EQ(store->wechat_access_token(), "T0K");
    EXPECT_EQ(store->wechat_openid(), "OID");
    EXPECT_EQ(store->userNickName(), "微信用户");
    EXPECT_EQ(store->userHeadPic(), "http://img.example.com/wx.png");
    EXPECT_EQ(mineNav()->viewControllers().size(), 1u) << "back on the root screen";
}

TEST_F(WechatLoginTest, AnswersThatDoNotBelongToThePendingLoginAreDropped) {
    auto login = openLogin();
    const std::string state = startOn(login);
    // A wrong state and a missing state each send nothing; only the matching state starts the
    // three requests.
    returnFromWechat("code=C0DE&state=not" + state);
    returnFromWechat("code=C0DE");
    awaitFlow(0);
    EXPECT_TRUE(server.requests().empty());

    returnFromWechat("code=C0DE&state=" + state);
    awaitFlow(3);
    ASSERT_EQ(server.requests().size(), 3u);
    // The new login screen is opened without a tap, so no request is pending and the reused state
    // matches nothing.
    openLogin();
    returnFromWechat("code=C0DE&state=" + state);
    awaitFlow(0);
    EXPECT_EQ(server.requests().size(), 3u) << "a replayed answer finds no login pending";
}

TEST_F(WechatLoginTest, WhereTheFlowStops) {
    struct Case {
        std::string name;
        std::string query; // after "state=<state>&"
        json userInfo;
        json loginAnswer;
        std::vector<std::string> paths;
        bool nicknameStored;
    };
    const json refused = {{"code", "3001"}, {"data", "登录失败"}};
    const json wxError = {{"errcode", 40003}, {"errmsg", "invalid openid"}};
    // Cancelling sends no request. A WeChat error reply or a profile without openid stops after
    // the profile request, and a refused server answer stops after the third. In every case the
    // old nickname stays and the login screen remains on top.
    const std::vector<Case> cases = {
        {"cancelled", "errCode=-2", kUserInfo, {{"code", "0000"}}, {}, false},
        {"WeChat refuses the profile",
         "code=C",
         wxError,
         {{"code", "0000"}},
         {"/sns/oauth2/access_token", "/sns/userinfo"},
         false},
        {"profile without openid",
         "code=C",
         {{"nickname", "x"}},
         {{"code", "0000"}},
         {"/sns/oauth2/access_token", "/sns/userinfo"},
         false},
        {"the server refuses",
         "code=C",
         kUserInfo,
         refused,
         {"/sns/oauth2/access_token", "/sns/userinfo", "/ThreeLoginInq"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("/sns/userinfo", answer(c.userInfo));
        server.setReply("/ThreeLoginInq", answer(c.loginAnswer));
        UserManager::share()->setUserNickName("旧昵称");
        // Requests accumulate across cases, so each case compares only the paths after the count
        // taken here.
        const std::size_t before = server.requests().size();
        auto login = openLogin();
        returnFromWechat(c.query + "&state=" + startOn(login));
        awaitFlow(before + c.paths.size());
        std::vector<std::string> paths = requestPaths();
        paths.erase(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(paths, c.paths);
        EXPECT_EQ(UserManager::share()->userNickName(), c.nicknameStored ? "微信用户" : "旧昵称");
        EXPECT_EQ(mineNav()->topViewController(), login) << "the screen stays";
        mineNav()->popToRootViewControllerAnimated(false);
        settle(3);
    }
}

TEST_F(WechatLoginTest, TheProfileGoesToTheScreenThatAskedLastWhileItLives) {
    auto first = openLogin();
    startOn(first);
    // A second login screen starts its own request after the first; the profile goes only to the
    // one that asked last.
    auto second = std::make_shared<QRVLoginVC>();
    mineNav()->pushViewController(second, true);
    settle();
    const std::string state = startOn(second);
    returnFromWechat("code=C&state=" + state);
    awaitFlow(3);
    EXPECT_EQ(second->loginViewModel()->uid(), "OID");
    EXPECT_FALSE(first->loginViewModel()->uid());

    // A screen that has gone receives nothing.
    auto gone = openLogin();
    const std::string goneState = startOn(gone);
    mineNav()->popViewControllerAnimated(false);
    settle();
    // Once the screen is released, the flow still fetches the token and profile, three plus two
    // giving five requests, but sends no login request, so the last path is the profile.
    std::weak_ptr<QRVLoginVC> watch = gone;
    gone.reset();
    EXPECT_TRUE(watch.expired()) << "the login object holds the screen weakly";
    returnFromWechat("code=C&state=" + goneState);
    awaitFlow(5);
    EXPECT_EQ(requestPaths().back(), "/sns/userinfo");
}

TEST_F(WechatLoginTest, TheSharedObjectIsTheBridgesDelegateOnce) {
    auto login = QRVWechatLogin::share();
    // Repeated calls give the same object, and that object is what the WeChat bridge holds as its
    // delegate.
    EXPECT_EQ(QRVWechatLogin::share(), login);
    EXPECT_EQ(WXApiManager::sharedManager()->delegate(), login);
}

} // namespace
