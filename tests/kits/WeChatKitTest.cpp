/*
 * Tests the shared kit's registration, its installed flag, and how it reads returning URLs into
 * typed requests and responses for a delegate. RecordingDelegate turns each delivered object into
 * one text line by its dynamic type. That lets each table row state in one string what kind
 * arrived and with which fields. A URL is taken only when a registered app id matches its scheme;
 * the host then picks the kind. SetUp resets the singleton so no app id or installed flag carries
 * over.
 */
#include "platform/kits/WeChatKit.h"

#include <gtest/gtest.h>

namespace {

using namespace kits;

class WeChatKitTest : public ::testing::Test {
protected:
    void SetUp() override { WeChatKit::shared().resetForTesting(); }
    WeChatKit& kit() { return WeChatKit::shared(); }
};

// Writes down every request and response it is handed, as one line each.
class RecordingDelegate : public WXApiDelegate {
public:
    void onReq(const BaseReq& request) override {
        if (dynamic_cast<const GetMessageFromWXReq*>(&request)) {
            seen.push_back("getmessage");
        } else if (dynamic_cast<const ShowMessageFromWXReq*>(&request)) {
            seen.push_back("showmessage");
        } else if (dynamic_cast<const LaunchFromWXReq*>(&request)) {
            seen.push_back("launch");
        } else {
            seen.push_back("other request");
        }
    }
    void onResp(const BaseResp& response) override {
        std::string line;
        if (auto auth = dynamic_cast<const SendAuthResp*>(&response)) {
            line = "auth code=" + auth->code + " state=" + auth->state;
        } else if (auto pay = dynamic_cast<const PayResp*>(&response)) {
            line = "pay returnKey=" + pay->returnKey;
        } else if (dynamic_cast<const SendMessageToWXResp*>(&response)) {
            line = "message";
        } else if (dynamic_cast<const AddCardToWXCardPackageResp*>(&response)) {
            line = "addcard";
        } else {
            line = "other response";
        }
        // The error code is always appended, and errStr only when non-empty, so a row shows errStr
        // just when the URL supplied one.
        line += " err=" + std::to_string(response.errCode);
        if (!response.errStr.empty()) {
            line += " errStr=" + response.errStr;
        }
        seen.push_back(line);
    }
    std::vector<std::string> seen;
};

TEST_F(WeChatKitTest, InstalledAnswerIsNoUntilATestSaysOtherwise) {
    EXPECT_FALSE(kit().isWXAppInstalled());
    kit().setInstalledForTesting(true);
    EXPECT_TRUE(kit().isWXAppInstalled());
    kit().resetForTesting();
    EXPECT_FALSE(kit().isWXAppInstalled());
}

TEST_F(WeChatKitTest, RegistersOnlyAGivenAppId) {
    // An empty id is refused and leaves the id empty; resetForTesting clears a registered one.
    EXPECT_FALSE(kit().registerApp(""));
    EXPECT_EQ(kit().appId(), "");
    EXPECT_TRUE(kit().registerApp("wx42"));
    EXPECT_EQ(kit().appId(), "wx42");
    kit().resetForTesting();
    EXPECT_EQ(kit().appId(), "");
}

TEST_F(WeChatKitTest, ReadsEachKindFromItsOwnSchemeAndHost) {
    struct Case {
        std::string url;
        bool handled;
        std::string seen; // empty: the delegate heard nothing
    };
    const std::string app = "wx0123456789abcdef";
    // The scheme ignores case but hosts must match exactly, so `OAUTH` and unknown hosts are
    // refused. Query order does not matter and values are percent-decoded. A missing errCode reads
    // as 0, except that an oauth answer with neither code nor errCode gets -1. An errCode that is
    // not a number or is too large also becomes -1, even beside a code.
    const std::vector<Case> cases = {
        {app + "://oauth?code=C0de&state=login", true, "auth code=C0de state=login err=0"},
        {"WX0123456789ABCDEF://oauth?code=c", true, "auth code=c state= err=0"},
        {app + "://oauth/?state=%E7%99%BB%E5%BD%95&code=a%2Fb%3D", true,
         "auth code=a/b= state=登录 err=0"},
        {app + "://oauth?errCode=-4&state=s", true, "auth code= state=s err=-4"},
        {app + "://oauth?errCode=-2&errStr=%E5%8F%96%E6%B6%88", true,
         "auth code= state= err=-2 errStr=取消"},
        {app + "://oauth", true, "auth code= state= err=-1"},
        {app + "://oauth?code=c&errCode=two", true, "auth code=c state= err=-1"},
        {app + "://oauth?code=c&errCode=99999999999", true, "auth code=c state= err=-1"},
        {app + "://pay?returnKey=k%201&errCode=0", true, "pay returnKey=k 1 err=0"},
        {app + "://pay/?errCode=-2", true, "pay returnKey= err=-2"},
        {app + "://sendmessage?errCode=-3", true, "message err=-3"},
        {app + "://addcard", true, "addcard err=0"},
        {app + "://getmessage", true, "getmessage"},
        {app + "://showmessage?x=1", true, "showmessage"},
        {app + "://launch", true, "launch"},
        {app + "://OAUTH?code=c", false, ""},
        {app + "://safepay?result=x", false, ""},
        {app + "://platformId=wechat", false, ""},
        {"wx999://oauth?code=c", false, ""},
        {"tencent1104839265://oauth?code=c", false, ""},
        {app + ":oauth?code=c", false, ""},
        {"oauth", false, ""},
        {"", false, ""},
    };
    ASSERT_TRUE(kit().registerApp(app));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh delegate per row keeps its recorded lines to what that one URL produced.
        auto delegate = std::make_shared<RecordingDelegate>();
        EXPECT_EQ(kit().handleOpenURL(kits::ReturningURL::parse(c.url), delegate), c.handled);
        EXPECT_EQ(delegate->seen,
                  c.seen.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.seen});
    }
}

TEST_F(WeChatKitTest, HandlesNothingBeforeRegistration) {
    auto delegate = std::make_shared<RecordingDelegate>();
    // Without a registered id nothing is handled, and a URL that fails to parse is refused the
    // same way.
    EXPECT_FALSE(kit().handleOpenURL(kits::ReturningURL::parse("wx42://oauth?code=c"), delegate));
    EXPECT_FALSE(kit().handleOpenURL(kits::ReturningURL::parse("://oauth?code=c"), delegate));
    EXPECT_TRUE(delegate->seen.empty());
}

TEST_F(WeChatKitTest, TakesItsURLAlsoWhenTheDelegateHasGone) {
    ASSERT_TRUE(kit().registerApp("wx42"));
    // The shared_ptr dies at once, so the weak_ptr is already expired; the URL still counts as
    // handled, as does one given an empty delegate.
    std::weak_ptr<RecordingDelegate> gone = std::make_shared<RecordingDelegate>();
    EXPECT_TRUE(kit().handleOpenURL(kits::ReturningURL::parse("wx42://oauth?code=c"), gone));
    EXPECT_TRUE(kit().handleOpenURL(kits::ReturningURL::parse("wx42://launch"), {}));
}

TEST_F(WeChatKitTest, AuthorizationStaysPendingUntilWeChatAnswers) {
    SendAuthReq request;
    request.scope = "snsapi_userinfo";
    request.state = "9f2c";
    // sendReq needs both a registered id and the app reported as installed; a failed send leaves
    // no pending authorization.
    EXPECT_FALSE(kit().sendReq(request)) << "not registered";
    ASSERT_TRUE(kit().registerApp("wx42"));
    EXPECT_FALSE(kit().sendReq(request)) << "not installed";
    EXPECT_FALSE(kit().pendingAuthRequest());

    kit().setInstalledForTesting(true);
    ASSERT_TRUE(kit().sendReq(request));
    ASSERT_TRUE(kit().pendingAuthRequest());
    EXPECT_EQ(kit().pendingAuthRequest()->state, "9f2c");

    auto delegate = std::make_shared<RecordingDelegate>();
    // A pay answer leaves the pending authorization in place; only an oauth answer clears it, even
    // one carrying an error code.
    kit().handleOpenURL(kits::ReturningURL::parse("wx42://pay?returnKey=k"), delegate);
    EXPECT_TRUE(kit().pendingAuthRequest()) << "another kind of answer";
    kit().handleOpenURL(kits::ReturningURL::parse("wx42://oauth?errCode=-2"), delegate);
    EXPECT_FALSE(kit().pendingAuthRequest());
}

} // namespace
