/*
 * Checks that the shared push client hands notifications to the delegate registered last, holds
 * that delegate only weakly, and passes the delegate's completion back to the caller. gmock's
 * InvokeArgument makes the mock call the completion it receives. That is how the tests see options
 * or an acknowledgement come back out of deliverWillPresent and deliverResponse, whose bool result
 * reports whether any delegate was reached.
 */
#include "platform/kits/PushClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using kits::Notification;
using kits::PushClient;
using ::testing::_;
using ::testing::Field;
using ::testing::InvokeArgument;

class MockDelegate : public kits::PushRegistrationDelegate {
public:
    MOCK_METHOD(void, willPresentNotification, (const Notification&, std::function<void(int)>),
                (override));
    MOCK_METHOD(void, didReceiveNotificationResponse, (const Notification&, std::function<void()>),
                (override));
};

class PushClientTest : public ::testing::Test {
protected:
    // The client is a process-wide singleton, so it is reset on both sides of each test; a
    // delegate left from one test would otherwise change what the next delivery returns.
    void SetUp() override { client().resetForTesting(); }
    void TearDown() override { client().resetForTesting(); }
    PushClient& client() { return PushClient::shared(); }
    void registerDelegate(const std::shared_ptr<MockDelegate>& d) {
        client().registerForRemoteNotificationConfig(
            {PushClient::OptionAlert | PushClient::OptionBadge | PushClient::OptionSound}, d);
    }

    // A push-triggered notification shared by the tests; its userInfo mixes a string and a number
    // and is matched by value in the first test.
    const Notification notification{{{"type", "order"}, {"id", 7}}, Notification::Trigger::Push};
};

TEST_F(PushClientTest, WillPresentReachesDelegateAndCompletionReturnsOptions) {
    auto delegate = std::make_shared<MockDelegate>();
    registerDelegate(delegate);
    EXPECT_CALL(*delegate,
                willPresentNotification(Field(&Notification::userInfo, notification.userInfo), _))
        .WillOnce(InvokeArgument<1>(PushClient::OptionAlert));

    int presented = -1;
    // The mock answers by calling argument 1, the completion, with OptionAlert, which must come
    // through to this lambda unchanged.
    EXPECT_TRUE(client().deliverWillPresent(notification, [&](int o) { presented = o; }));
    EXPECT_EQ(presented, PushClient::OptionAlert);
}

TEST_F(PushClientTest, ResponseReachesDelegateWithTriggerAndCompletionIsCalled) {
    auto delegate = std::make_shared<MockDelegate>();
    registerDelegate(delegate);
    const Notification local{{{"k", "v"}}, Notification::Trigger::TimeInterval};
    EXPECT_CALL(*delegate,
                didReceiveNotificationResponse(
                    Field(&Notification::trigger, Notification::Trigger::TimeInterval), _))
        .WillOnce(InvokeArgument<1>());

    bool done = false;
    EXPECT_TRUE(client().deliverResponse(local, [&] { done = true; }));
    EXPECT_TRUE(done);
}

TEST_F(PushClientTest, CompletionWithoutCallerCallbackIsHarmless) {
    auto delegate = std::make_shared<MockDelegate>();
    registerDelegate(delegate);
    // The delegate still calls its completions although no caller callback is given below; the
    // test passes if that is harmless and both deliveries still report success.
    EXPECT_CALL(*delegate, willPresentNotification(_, _)).WillOnce(InvokeArgument<1>(0));
    EXPECT_CALL(*delegate, didReceiveNotificationResponse(_, _)).WillOnce(InvokeArgument<1>());

    EXPECT_TRUE(client().deliverWillPresent(notification));
    EXPECT_TRUE(client().deliverResponse(notification));
}

TEST_F(PushClientTest, GoneOrMissingDelegateReceivesNothing) {
    bool called = false;
    // No delegate has been registered yet, so delivery fails and the caller's completion is never
    // invoked.
    EXPECT_FALSE(client().deliverWillPresent(notification, [&](int) { called = true; }));

    auto delegate = std::make_shared<MockDelegate>();
    registerDelegate(delegate);
    // The weak_ptr shows that registration does not own the delegate: once the test drops its
    // shared_ptr it must expire, and later deliveries then find no delegate.
    std::weak_ptr<MockDelegate> watch = delegate;
    delegate.reset();
    ASSERT_TRUE(watch.expired()) << "the client must not keep its delegate alive";

    EXPECT_FALSE(client().deliverWillPresent(notification, [&](int) { called = true; }));
    EXPECT_FALSE(client().deliverResponse(notification, [&] { called = true; }));
    EXPECT_FALSE(called);
}

TEST_F(PushClientTest, LaterRegistrationReplacesTheDelegate) {
    auto first = std::make_shared<MockDelegate>();
    auto second = std::make_shared<MockDelegate>();
    registerDelegate(first);
    registerDelegate(second);
    // Registration replaces rather than adds: the first delegate must get no call although it is
    // still alive.
    EXPECT_CALL(*first, willPresentNotification(_, _)).Times(0);
    EXPECT_CALL(*second, willPresentNotification(_, _)).Times(1);

    EXPECT_TRUE(client().deliverWillPresent(notification));
}

} // namespace
