/*
 * Checks that the shared notification settings are answered on the main run loop, not inside
 * getNotificationSettings, and carry the values in force when the question was asked. The loop and
 * the singleton are reset on both sides of each test, so neither queued answers nor changed
 * settings carry over.
 */
#include "platform/kits/UserNotifications.h"

#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using kits::NotificationSettings;
using kits::UserNotifications;

class UserNotificationsTest : public testing::Test {
protected:
    void SetUp() override {
        foundation::RunLoop::main().reset();
        UserNotifications::shared().resetForTesting();
    }
    void TearDown() override {
        foundation::RunLoop::main().reset();
        UserNotifications::shared().resetForTesting();
    }

    // The settings as answered, once the loop has run.
    std::optional<NotificationSettings> ask() {
        // ask fails the test if the completion ran synchronously, then drains the loop; an empty
        // result means no answer was ever posted.
        std::optional<NotificationSettings> answer;
        UserNotifications::shared().getNotificationSettings(
            [&](const NotificationSettings& settings) { answer = settings; });
        EXPECT_FALSE(answer.has_value()) << "answered at once";
        foundation::RunLoop::main().runUntilIdle();
        return answer;
    }
};

TEST_F(UserNotificationsTest, TheSettingsAreAnsweredOnTheLoopAsTheyAreAtTheQuestion) {
    auto answer = ask();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->authorizationStatus, NotificationSettings::AuthorizationStatus::Authorized);
    EXPECT_EQ(answer->types, NotificationSettings::Badge | NotificationSettings::Sound |
                                 NotificationSettings::Alert);

    // After setSettings the next question sees Denied with no types, replacing the default of
    // Authorized with badge, sound and alert.
    UserNotifications::shared().setSettings(
        {NotificationSettings::AuthorizationStatus::Denied, NotificationSettings::None});
    answer = ask();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->authorizationStatus, NotificationSettings::AuthorizationStatus::Denied);
    EXPECT_EQ(answer->types, NotificationSettings::None);
}

} // namespace
