/*
 * Checks how the launched app handles notifications. A remote payload becomes an alert while the
 * app is active and is only handed to the push client in the background. It also checks the
 * notification centre callbacks, the device token, the icon badge on leaving and returning, and
 * the text logDic produces.
 */
#include "platform/kits/PushClient.h"
#include "platform/ui/controllers/AlertController.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "shell/ShowTip.h"
#include "tests/support/AppFixture.h"

namespace {

using json = nlohmann::ordered_json;

class NotificationTest : public testsupport::AppFixture {
protected:
    // The alert on screen, taken as the root view controller ShowTip reports; null when that
    // controller is not an alert.
    std::shared_ptr<ui::AlertController> shownAlert() {
        return std::dynamic_pointer_cast<ui::AlertController>(ShowTip::appRootViewController());
    }
};

TEST_F(NotificationTest, RemoteNotificationWhileActiveShowsTheAlertText) {
    struct Case {
        const char* name;
        json payload;
        std::string message;
    };
    // Whatever the payload's shape, an alert appears. Its message is the alert string, the body,
    // or title and body joined by a newline. It is empty when aps or its alert is missing or of
    // another type.
    const std::vector<Case> cases = {
        {"text", {{"aps", {{"alert", "新消息"}}}}, "新消息"},
        {"no aps", json::object(), ""},
        {"aps without alert", {{"aps", {{"badge", 1}}}}, ""},
        {"body only", {{"aps", {{"alert", {{"body", "正文"}}}}}}, "正文"},
        {"title and body",
         {{"aps", {{"alert", {{"title", "标题"}, {"body", "正文"}}}}}},
         "标题\n正文"},
        {"alert of another kind", {{"aps", {{"alert", 42}}}}, ""},
        {"aps not a dictionary", {{"aps", "x"}}, ""},
    };
    // One launch serves every case, so each case's alert must be dismissed before the next case
    // runs.
    auto delegate = launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        delegate->didReceiveRemoteNotification(c.payload, [&](int r) { result = r; });
        settle();
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "推送消息");
        EXPECT_EQ(alert->message(), c.message);
        ASSERT_EQ(alert->actions().size(), 1u);
        EXPECT_EQ(alert->actions()[0].title, "OK");
        EXPECT_EQ(alert->actions()[0].style, ui::AlertActionStyle::Cancel);
        // The OK button's title must lay out on a single line.
        const ui::TextLayout shown = alert->buttons().at(0)->titleLabel()->textLayout();
        ASSERT_EQ(shown.lines.size(), 1u);
        EXPECT_EQ(shown.lines[0].text, "OK");
        EXPECT_EQ(result, 0);
        // Each payload is also handed to the push client, whatever its shape.
        EXPECT_EQ(kits::PushClient::shared().handledNotifications().back(), c.payload);

        // Tapping OK must take the alert away, leaving no alert for the next case to find.
        tap(alert->buttons().at(0));
        EXPECT_FALSE(shownAlert());
    }
}

TEST_F(NotificationTest, RemoteNotificationInTheBackgroundIsHandedOverWithoutAlert) {
    auto delegate = launch();
    // In the background the payload is handed over and completed with 0, but no alert appears.
    ui::Application::shared().setApplicationState(ui::ApplicationState::Background);
    json payload = {{"aps", {{"alert", "hi"}}}};
    int result = -1;
    delegate->didReceiveRemoteNotification(payload, [&](int r) { result = r; });
    settle();
    EXPECT_FALSE(shownAlert());
    EXPECT_EQ(result, 0);
    ASSERT_EQ(kits::PushClient::shared().handledNotifications().size(), 1u);
}

TEST_F(NotificationTest, NotificationCentreCallbacksHandOverOnlyRemotePushes) {
    launch();
    auto& push = kits::PushClient::shared();
    using Trigger = kits::Notification::Trigger;
    for (Trigger trigger : {Trigger::Push, Trigger::TimeInterval, Trigger::Calendar}) {
        // Counted before each trigger so only this iteration's handovers are measured.
        std::size_t handled = push.handledNotifications().size();
        kits::Notification note{{{"n", 1}}, trigger};
        int options = -1;
        bool responded = false;
        EXPECT_TRUE(push.deliverWillPresent(note, [&](int o) { options = o; }));
        EXPECT_TRUE(push.deliverResponse(note, [&] { responded = true; }));
        // Both callbacks answer for every trigger, with presentation options 7. Only a push
        // trigger is handed over, once per callback, giving 2; time-interval and calendar triggers
        // add none.
        EXPECT_EQ(options, 7);
        EXPECT_TRUE(responded);
        EXPECT_EQ(push.handledNotifications().size() - handled, trigger == Trigger::Push ? 2u : 0u);
    }
}

TEST_F(NotificationTest, DeviceTokenGoesToThePushClient) {
    auto delegate = launch();
    delegate->didRegisterForRemoteNotificationsWithDeviceToken({1, 2, 3});
    EXPECT_EQ(kits::PushClient::shared().deviceToken(), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(NotificationTest, LeavingAndReturningClearTheBadge) {
    auto delegate = launch();
    auto& app = ui::Application::shared();
    app.setApplicationIconBadgeNumber(5);
    delegate->didEnterBackground();
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    // Entering the background clears the badge without cancelling local notifications; returning
    // clears it again and cancels them once.
    EXPECT_EQ(app.cancelAllLocalNotificationsCount(), 0);
    app.setApplicationIconBadgeNumber(3);
    delegate->willEnterForeground();
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    EXPECT_EQ(app.cancelAllLocalNotificationsCount(), 1);
}

TEST(LogDicTest, EmptyIsNoneAndCharactersStayReadable) {
    EXPECT_FALSE(AppDelegate::logDic(json::object()));
    auto text = AppDelegate::logDic({{"name", "朋友圈"}});
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("朋友圈"), std::string::npos);
    EXPECT_EQ(text->find("\\u"), std::string::npos);
}

} // namespace
