/*
 * Tests kits::KitCallLog, the process-wide log to which the WeChatKit, SocialKit, PushClient and
 * AlipayKit singletons each write one line per operation. SetUp resets every kit before clearing
 * the log, so the log is empty when a test starts, whatever the resets write. A table test checks
 * the exact line each operation writes, another checks the order of lines and clear(), and the
 * last checks that no line reveals a key, secret, token, payload or URL part. That last test also
 * checks the kits still store every value they were given.
 */
#include "platform/kits/KitCallLog.h"

#include "platform/kits/AlipayKit.h"
#include "platform/kits/PushClient.h"
#include "platform/kits/SocialKit.h"
#include "platform/kits/WeChatKit.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using kits::AlipayKit;
using kits::KitCallLog;
using kits::PushClient;
using kits::SocialKit;
using kits::WeChatKit;

class KitCallLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        WeChatKit::shared().resetForTesting();
        SocialKit::shared().resetForTesting();
        PushClient::shared().resetForTesting();
        AlipayKit::shared().resetForTesting();
        KitCallLog::shared().clear();
    }
    // Returns a reference to the live vector, so each read sees the lines added since.
    const std::vector<std::string>& calls() { return KitCallLog::shared().calls(); }
};

TEST_F(KitCallLogTest, EachOperationRecordsOneStableLine) {
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // Lines hold only non-secret facts: a URL host, which overload was used, an enum number, a
    // channel name, a production flag or a count. For example, setPlatform logs the Platform
    // number (QQ gives 4, Sina 0) and registerDeviceToken logs the byte count (32). An empty app
    // id logs the same line as any other.
    const std::vector<Case> cases = {
        {[] { WeChatKit::shared().registerApp("wx123"); }, "wechat.registerApp"},
        {[] { WeChatKit::shared().registerApp(""); }, "wechat.registerApp"},
        {[] {
             // The host is oauth, and the query is left out.
             WeChatKit::shared().handleOpenURL(kits::ReturningURL::parse("wx1://oauth?code=c"), {});
         },
         "wechat.handleOpenURL host=oauth"},
        {[] { WeChatKit::shared().handleOpenURL(kits::ReturningURL::parse("oauth"), {}); },
         "wechat.handleOpenURL host="},
        {[] { SocialKit::shared().handleOpenURL(kits::ReturningURL::parse("tencent1://qzapp")); },
         "social.handleOpenURL form=plain host=qzapp"},
        {[] {
             // The log tells the three handleOpenURL overloads apart by form=. A URL alone is
             // plain, a URL with a source application string is sourceApplication, and a URL with
             // an options object is options.
             SocialKit::shared().handleOpenURL(kits::ReturningURL::parse("wb1://response"), "app",
                                               {});
         },
         "social.handleOpenURL form=sourceApplication host=response"},
        {[] {
             SocialKit::shared().handleOpenURL(kits::ReturningURL::parse("x://y"),
                                               nlohmann::ordered_json::object());
         },
         "social.handleOpenURL form=options host=y"},
        {[] {
             // The path after the host is not logged.
             AlipayKit::shared().processOrderWithPaymentResult(
                 kits::ReturningURL::parse("x://safepay/"), {});
         },
         "alipay.processOrderWithPaymentResult host=safepay"},
        {[] { SocialKit::shared().openLog(true); }, "social.openLog true"},
        {[] { SocialKit::shared().openLog(false); }, "social.openLog false"},
        {[] { SocialKit::shared().setAppKey("k"); }, "social.setAppKey"},
        {[] { SocialKit::shared().setPlatform(SocialKit::Platform::QQ, "a", "s", "r"); },
         "social.setPlatform 4"},
        {[] { SocialKit::shared().setPlatform(SocialKit::Platform::Sina, "a", "s", "r"); },
         "social.setPlatform 0"},
        {[] { PushClient::shared().startWithLaunchOptions({}, "k", "Publish channel", true, ""); },
         "push.start channel=Publish channel production=1"},
        {[] { PushClient::shared().startWithLaunchOptions({}, "k", "dev", false, ""); },
         "push.start channel=dev production=0"},
        {[] { PushClient::shared().registerForRemoteNotificationConfig({7}, {}); },
         "push.registerConfig types=7"},
        {[] {
             // Categories are logged as a count, so two names give categories=2.
             PushClient::shared().registerForRemoteNotificationTypes(6, {"a", "b"});
         },
         "push.registerTypes types=6 categories=2"},
        {[] { PushClient::shared().registerDeviceToken(std::vector<std::uint8_t>(32, 0xab)); },
         "push.registerDeviceToken bytes=32"},
        {[] {
             // The notification payload is left out entirely.
             PushClient::shared().handleRemoteNotification({{"aps", {{"alert", "hi"}}}});
         },
         "push.handleRemoteNotification"},
    };
    for (const auto& c : cases) {
        // The log is cleared for each case, so every call is checked against its own line alone.
        KitCallLog::shared().clear();
        c.call();
        // Expecting a one-line vector also fails an operation that writes nothing or writes two
        // lines.
        EXPECT_EQ(calls(), std::vector<std::string>{c.line});
    }
}

TEST_F(KitCallLogTest, KeepsCallsInOrderUntilCleared) {
    WeChatKit::shared().registerApp("wx123");
    SocialKit::shared().openLog(true);
    SocialKit::shared().setPlatform(SocialKit::Platform::Sina, "a", "s", "r");
    PushClient::shared().startWithLaunchOptions({}, "k", "Publish channel", true, "");

    // Lines are appended in call order across all kits and stay until clear() empties the log.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "wechat.registerApp", "social.openLog true", "social.setPlatform 0",
                           "push.start channel=Publish channel production=1"}));
    KitCallLog::shared().clear();
    EXPECT_TRUE(calls().empty());
}

TEST_F(KitCallLogTest, SecretsStayOutOfTheLogButReachTheKit) {
    // Each value is distinct text, so a substring search can spot it in any line.
    const std::string appId = "wxSECRETAPPID";
    const std::string socialKey = "SOCIALKEY-9f3";
    const std::string qqKey = "QQKEY-1104";
    const std::string qqSecret = "QQSECRET-zz";
    const std::string pushKey = "PUSHKEY-77aa";
    const std::string idfa = "IDFA-0000-1111";
    const std::vector<std::uint8_t> token = {0xde, 0xad, 0xbe, 0xef};
    const nlohmann::ordered_json payload = {{"msg", "PAYLOAD-TEXT"}};

    WeChatKit::shared().registerApp(appId);
    SocialKit::shared().setAppKey(socialKey);
    // The redirect URL is not in the secrets list, but "://" in that list would catch it, or any
    // other URL, if it were logged.
    SocialKit::shared().setPlatform(SocialKit::Platform::QQ, qqKey, qqSecret, "http://r.example");
    PushClient::shared().startWithLaunchOptions({{"launch", "opt"}}, pushKey, "c", true, idfa);
    PushClient::shared().registerDeviceToken(token);
    PushClient::shared().handleRemoteNotification(payload);
    WeChatKit::shared().handleOpenURL(
        kits::ReturningURL::parse(appId + "://oauth?code=AUTHCODE&state=STATE"), {});
    SocialKit::shared().handleOpenURL(
        kits::ReturningURL::parse("tencent" + qqKey + "://qzapp?openid=OPENID"));
    AlipayKit::shared().processOrderWithPaymentResult(
        kits::ReturningURL::parse("qrv://safepay/?result=TRADE"), {});

    // "dead" and "DEAD" catch the token logged as hex in either case. "://" and "?" catch any URL
    // or query logged whole, and "PAYLOAD" catches the notification text.
    const std::vector<std::string> secrets = {appId,   socialKey, qqKey,   qqSecret, pushKey,
                                              idfa,    "PAYLOAD", "dead",  "DEAD",   "AUTHCODE",
                                              "STATE", "OPENID",  "TRADE", "://",    "?"};
    // Every line is checked against every secret, and a failure names both.
    for (const auto& line : calls()) {
        for (const auto& secret : secrets) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line << " reveals " << secret;
        }
    }

    // The kits still hold exactly the values passed in, so keeping them out of the log loses
    // nothing.
    EXPECT_EQ(WeChatKit::shared().appId(), appId);
    EXPECT_EQ(SocialKit::shared().appKey(), socialKey);
    auto qq = SocialKit::shared().platformConfig(SocialKit::Platform::QQ);
    ASSERT_TRUE(qq.has_value());
    EXPECT_EQ(qq->appKey, qqKey);
    EXPECT_EQ(qq->appSecret, qqSecret);
    EXPECT_EQ(qq->redirectUrl, "http://r.example");
    // Only the platform that was set has a config, because SetUp reset the kits and Sina was never
    // set.
    EXPECT_FALSE(SocialKit::shared().platformConfig(SocialKit::Platform::Sina).has_value());
    ASSERT_TRUE(PushClient::shared().startOptions().has_value());
    EXPECT_EQ(PushClient::shared().startOptions()->appKey, pushKey);
    EXPECT_EQ(PushClient::shared().startOptions()->advertisingIdentifier, idfa);
    EXPECT_EQ(PushClient::shared().deviceToken(), token);
    EXPECT_EQ(PushClient::shared().handledNotifications(),
              std::vector<nlohmann::ordered_json>{payload});
}

} // namespace
