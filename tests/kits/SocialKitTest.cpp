/*
 * Tests that the shared social kit accepts a returning URL only when its scheme belongs to a
 * platform set with setPlatform, whichever of the three handleOpenURL overloads receives it. Each
 * call must also log exactly one line to KitCallLog. It further checks that
 * getUserInfoWithPlatform answers through the main run loop unless a test provider is installed.
 * SetUp resets the kit and clears the log, since both are singletons shared by every test.
 */
#include "platform/kits/SocialKit.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kits/KitCallLog.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using kits::KitCallLog;
using kits::SocialKit;
using json = nlohmann::ordered_json;

class SocialKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        SocialKit::shared().resetForTesting();
        KitCallLog::shared().clear();
    }
    SocialKit& kit() { return SocialKit::shared(); }

    // The three forms, each with the line it records for `host`.
    struct Form {
        std::string name;
        std::function<bool(const std::string&)> handle;
    };
    // Each form wraps one overload so every case runs through all three; the name is what the kit
    // writes after `form=` in its log line, so it must match exactly.
    std::vector<Form> forms() {
        return {
            {"plain",
             [this](const std::string& url) {
                 // parse may give an empty result; it is passed on as is, and the kit still logs a
                 // line with an empty host, as the last table rows expect.
                 return kit().handleOpenURL(kits::ReturningURL::parse(url));
             }},
            {"sourceApplication",
             [this](const std::string& url) {
                 return kit().handleOpenURL(kits::ReturningURL::parse(url), "com.tencent.mqq",
                                            json{{"k", 1}});
             }},
            {"options",
             [this](const std::string& url) {
                 return kit().handleOpenURL(kits::ReturningURL::parse(url),
                                            json{{"sourceApplication", "x"}});
             }},
        };
    }
};

TEST_F(SocialKitTest, AcceptsOnlyTheSchemesOfItsRegisteredPlatforms) {
    struct Case {
        std::string url;
        std::string host;
        bool accepted;
    };
    // Schemes match regardless of case. Each registered platform accepts only its own prefixes
    // with its own id; the same id under another prefix, an unregistered prefix, or a scheme
    // lacking `://` is refused.
    const std::vector<Case> cases = {
        {"tencent1104839265://qzapp/mqzone/0?generalpastboard=1", "qzapp", true},
        {"TENCENT1104839265://response", "response", true},
        {"QQ41DA8261://response_from_qq?source=qq&error=0", "response_from_qq", true},
        {"qq41da8261://response_from_qq", "response_from_qq", true},
        {"wb2748106395://response?id=1", "response", true},
        {"WB2748106395://oauth?code=c", "oauth", true},
        {"tencent1104839266://qzapp", "qzapp", false},
        {"QQ41DA8262://response_from_qq", "response_from_qq", false},
        {"QQ1104839265://response_from_qq", "response_from_qq", false},
        {"wb1104839265://response", "response", false},
        {"wx0123456789abcdef://oauth?code=c", "oauth", false},
        {"qrvalipay://safepay/?result=x", "safepay", false},
        {"tencent1104839265:qzapp", "", false},
        {"", "", false},
    };
    // This platform is set with an empty secret and still accepts its schemes, so acceptance rests
    // on the app id alone.
    kit().setPlatform(SocialKit::Platform::QQ, "1104839265", "", "http://r.example");
    kit().setPlatform(SocialKit::Platform::Sina, "2748106395", "secret", "https://r.example");
    for (const auto& c : cases) {
        for (const auto& form : forms()) {
            SCOPED_TRACE(c.url + " through " + form.name);
            // The log is cleared per form, so exactly one line is expected each time, even for
            // refused or unparseable URLs.
            KitCallLog::shared().clear();
            EXPECT_EQ(form.handle(c.url), c.accepted);
            EXPECT_EQ(KitCallLog::shared().calls(),
                      std::vector<std::string>{"social.handleOpenURL form=" + form.name +
                                               " host=" + c.host});
        }
    }
}

TEST_F(SocialKitTest, AcceptsNothingOfAPlatformNotRegistered) {
    for (const auto& form : forms()) {
        SCOPED_TRACE(form.name);
        // Before any setPlatform call, every URL is refused, even a bare prefix with no id.
        EXPECT_FALSE(form.handle("tencent1104839265://qzapp"));
        EXPECT_FALSE(form.handle("tencent://qzapp"));
        EXPECT_FALSE(form.handle("wb://response"));
    }
    // Registering one platform opens only its own schemes; the other platform stays closed.
    kit().setPlatform(SocialKit::Platform::Sina, "2748106395", "", "");
    EXPECT_TRUE(kit().handleOpenURL(kits::ReturningURL::parse("wb2748106395://response")));
    EXPECT_FALSE(kit().handleOpenURL(kits::ReturningURL::parse("tencent1104839265://qzapp")));
}

TEST_F(SocialKitTest, QQHexSchemeHasAtLeastEightDigits) {
    // The `QQ` scheme carries the app id in upper-case hex padded to at least eight digits: id 42
    // matches `QQ0000002A` but not the unpadded `QQ2A`.
    kit().setPlatform(SocialKit::Platform::QQ, "42", "", "");
    EXPECT_TRUE(kit().handleOpenURL(kits::ReturningURL::parse("QQ0000002A://response_from_qq")));
    EXPECT_FALSE(kit().handleOpenURL(kits::ReturningURL::parse("QQ2A://response_from_qq")));
    // A non-numeric id still forms the `tencent` scheme, but a bare `QQ` with no hex part is
    // refused.
    kit().setPlatform(SocialKit::Platform::QQ, "qqapp", "", "");
    EXPECT_TRUE(kit().handleOpenURL(kits::ReturningURL::parse("tencentqqapp://qzapp")));
    EXPECT_FALSE(kit().handleOpenURL(kits::ReturningURL::parse("QQ://response_from_qq")));
}

TEST_F(SocialKitTest, UserInfoAnswersOnceOnALaterLoopTurn) {
    foundation::RunLoop::main().reset();
    foundation::RunLoop::main().useManualClock();
    std::vector<std::string> answers;
    auto record = [&](const std::optional<SocialKit::UserInfo>& info,
                      const std::optional<SocialKit::Error>& error) {
        answers.push_back(info ? "info " + info->name.value_or("-")
                               : "error " + std::to_string(error->code));
    };
    // With no provider set, the kit answers with an error posted to the main run loop, so
    // runUntilIdle is needed before the answer appears.
    kit().getUserInfoWithPlatform(SocialKit::Platform::QQ, record);
    EXPECT_TRUE(answers.empty()) << "the default answer must not arrive inside the call";
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(answers, std::vector<std::string>{"error 2008"});

    // Once a provider is installed, its answer arrives inside the call: the next check reads it
    // without running the loop.
    kit().setUserInfoProviderForTesting(
        [](SocialKit::Platform platform, const SocialKit::UserInfoCompletion& completion) {
            SocialKit::UserInfo info;
            info.name = platform == SocialKit::Platform::Sina ? "微博用户" : "QQ用户";
            completion(info, std::nullopt);
        });
    kit().getUserInfoWithPlatform(SocialKit::Platform::Sina, record);
    EXPECT_EQ(answers.back(), "info 微博用户");
    // Each call leaves one log line in call order; the number after the call name follows the
    // platform passed.
    EXPECT_EQ(KitCallLog::shared().calls(),
              (std::vector<std::string>{"social.getUserInfo 4", "social.getUserInfo 0"}));
}

} // namespace
