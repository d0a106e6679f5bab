#include "platform/kits/WeChatKit.h"

#include <gtest/gtest.h>

namespace {

using kits::WeChatKit;

class WeChatKitTest : public ::testing::Test {
protected:
    void SetUp() override { WeChatKit::shared().resetForTesting(); }
    WeChatKit& kit() { return WeChatKit::shared(); }
};

TEST_F(WeChatKitTest, InstalledAnswerIsNoUntilATestSaysOtherwise) {
    EXPECT_FALSE(kit().isWXAppInstalled());
    kit().setInstalledForTesting(true);
    EXPECT_TRUE(kit().isWXAppInstalled());
    kit().resetForTesting();
    EXPECT_FALSE(kit().isWXAppInstalled());
}

TEST_F(WeChatKitTest, RegistersOnlyAGivenAppId) {
    EXPECT_FALSE(kit().registerApp(""));
    EXPECT_EQ(kit().appId(), "");
    EXPECT_TRUE(kit().registerApp("wx42"));
    EXPECT_EQ(kit().appId(), "wx42");
    kit().resetForTesting();
    EXPECT_EQ(kit().appId(), "");
}

} // namespace
