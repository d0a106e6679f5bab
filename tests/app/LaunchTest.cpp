/*
 * Checks what launching the app does: the order of calls into the WeChat, social and push kits for
 * each system version, and the key window with the tab bar as its root. It also checks the
 * identifiers handed from AppConfig to the kits, the photo library folder taken from the
 * environment, and the missing-WeChat flag written on each launch.
 */
#include "../foundation/ScopedEnv.h"
#include "app/QRVTabBarController.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/PhotoLibrary.h"
#include "platform/kits/PushClient.h"
#include "platform/kits/SocialKit.h"
#include "platform/kits/WeChatKit.h"
#include "platform/ui/controllers/Application.h"
#include "shell/AppConfig.h"
#include "shell/UserManager.h"
#include "tests/support/AppFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAreArray;

namespace {

class LaunchTest : public testsupport::AppFixture {};

// One system version, the user notification settings it should register, and the kit calls
// expected after the common ones.
struct VersionCase {
    double version;
    std::vector<int> settings;
    std::vector<std::string> calls;
};

TEST_F(LaunchTest, KitCallsFollowTheLaunchOrderForEachSystemVersion) {
    // Calls logged on every version, in this order, before anything specific to push.
    const std::vector<std::string> before = {"wechat.registerApp", "social.openLog true",
                                             "social.setAppKey", "social.setPlatform 4",
                                             "social.setPlatform 0"};
    const std::string start = "push.start channel=Publish channel production=1";
    // Version 7.1 registers no settings and goes straight to starting push. Version 9.3 registers
    // types 7 through registerTypes, while 10.0 and 13.0 use registerConfig.
    const std::vector<VersionCase> cases = {
        {7.1, {}, {start}},
        {9.3, {7}, {"push.registerTypes types=7 categories=0", start}},
        {10.0, {7}, {"push.registerConfig types=7", start}},
        {13.0, {7}, {"push.registerConfig types=7", start}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Each version gets a fresh fixture, and the version is set before launch so that launch
        // takes that version's branch.
        TearDown();
        SetUp();
        ui::Application::shared().setSystemVersion(c.version);
        launch();
        std::vector<std::string> expected = before;
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        // ElementsAreArray checks the whole log in order, so an extra, missing or reordered call
        // fails.
        EXPECT_THAT(kits::KitCallLog::shared().calls(), ElementsAreArray(expected));
        EXPECT_THAT(ui::Application::shared().registeredUserNotificationSettings(),
                    ElementsAreArray(c.settings));
    }
}

TEST_F(LaunchTest, BuildsTheVisibleWindowWithTheTabBarAsRoot) {
    // The status bar is hidden before launch, so the last check shows that launch itself makes it
    // visible.
    ui::Application::shared().setStatusBarHidden(true);
    auto delegate = launch();
    auto window = delegate->window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(window->backgroundColor(), ui::Color::white());
    EXPECT_EQ(window->frame(), (ui::Rect{0, 0, 375, 667}));
    EXPECT_TRUE(std::dynamic_pointer_cast<QRVTabBarController>(window->rootViewController()));
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
}

TEST_F(LaunchTest, HandsTheConfiguredIdentifiersToTheKits) {
    // The launch options given here must reach the push client's start options unchanged.
    launch({{"remote", true}});
    const auto& config = AppConfig::shared();
    EXPECT_EQ(kits::WeChatKit::shared().appId(), config.wechatAppId());
    auto& social = kits::SocialKit::shared();
    EXPECT_TRUE(social.isLogOpen());
    EXPECT_EQ(social.appKey(), config.socialAppKey());
    auto qq = social.platformConfig(kits::SocialKit::Platform::QQ);
    ASSERT_TRUE(qq);
    EXPECT_EQ(qq->appKey, config.qqAppId());
    // QQ is configured with an empty secret, and push is started below with an empty advertising
    // identifier.
    EXPECT_EQ(qq->appSecret, "");
    EXPECT_EQ(qq->redirectUrl, config.qqRedirectUrl());
    auto weibo = social.platformConfig(kits::SocialKit::Platform::Sina);
    ASSERT_TRUE(weibo);
    EXPECT_EQ(weibo->appSecret, config.weiboAppSecret());
    const auto& start = kits::PushClient::shared().startOptions();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->appKey, config.pushAppKey());
    EXPECT_EQ(start->launchOptions, (nlohmann::ordered_json{{"remote", true}}));
    EXPECT_TRUE(start->apsForProduction);
    EXPECT_EQ(start->advertisingIdentifier, "");
}

TEST_F(LaunchTest, ThePicturesFolderSettingPointsThePhotoLibrary) {
    launch();
    EXPECT_EQ(kits::PhotoLibrary::shared().folder(), kits::PhotoLibrary::userPicturesFolder());

    // The second launch reads the variable set here; the first ran without it and got the user's
    // pictures folder.
    foundation::testing::ScopedEnv env;
    env.set("QRV_PICTURES_FOLDER", "/srv/shared/photos");
    launch();
    EXPECT_EQ(kits::PhotoLibrary::shared().folder(), "/srv/shared/photos");
}

TEST_F(LaunchTest, RecordsWhetherWeChatIsMissingAtEveryLaunch) {
    // The order false, true, false shows that each launch writes the flag again, in both
    // directions.
    for (bool installed : {false, true, false}) {
        kits::WeChatKit::shared().setInstalledForTesting(installed);
        launch();
        EXPECT_EQ(UserManager::share()->isWeChatAppHide(), !installed);
    }
}

} // namespace
