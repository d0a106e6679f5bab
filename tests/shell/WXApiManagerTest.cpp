/*
 * Tests how the shared WXApiManager routes incoming WeChat requests and responses to a delegate
 * method chosen by the object's kind, including kinds it does not know and kinds derived from
 * known ones. Each test installs a delegate that records what ran, sends objects through onReq or
 * onResp, and compares the record. The manager holds its delegate weakly, so a delegate dropped by
 * the test disappears from it; the last test shows AlipayManager does the same.
 */
#include "shell/WXApiManager.h"

#include "shell/AlipayManager.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace kits;

// Implements every method and writes down which ran.
class FullDelegate : public WXApiManagerDelegate {
public:
    bool managerDidRecvGetMessageReq(const GetMessageFromWXReq&) override {
        return add("GetMessageReq");
    }
    bool managerDidRecvShowMessageReq(const ShowMessageFromWXReq&) override {
        return add("ShowMessageReq");
    }
    bool managerDidRecvLaunchFromWXReq(const LaunchFromWXReq&) override {
        return add("LaunchFromWXReq");
    }
    bool managerDidRecvMessageResponse(const SendMessageToWXResp&) override {
        return add("MessageResponse");
    }
    bool managerDidRecvAuthResponse(const SendAuthResp&) override { return add("AuthResponse"); }
    bool managerDidRecvAddCardResponse(const AddCardToWXCardPackageResp&) override {
        return add("AddCardResponse");
    }
    bool managerDidRecvPayResponse(const PayResp&) override { return add("PayResponse"); }

    std::vector<std::string> ran;

private:
    // Records the method's name and reports the message as handled.
    bool add(std::string method) {
        ran.push_back(std::move(method));
        return true;
    }
};

// Like the WeChat login: implements the authorization response only.
class AuthOnlyDelegate : public WXApiManagerDelegate {
public:
    bool managerDidRecvAuthResponse(const SendAuthResp& response) override {
        // Stores the address, so the test can show the manager passed the caller's own object
        // rather than a copy.
        received.push_back(&response);
        return true;
    }
    std::vector<const SendAuthResp*> received;
};

// Kinds the bridge does not know.
class OtherResp : public BaseResp {};
class OtherReq : public BaseReq {};
// A kind derived from a known one goes where that one goes.
class DerivedMessageResp : public SendMessageToWXResp {};

class WXApiManagerTest : public ::testing::Test {
protected:
    // The manager is one shared instance, so each test clears the delegate and leaves the next
    // test with none, as NothingHappensWithoutADelegate expects.
    void TearDown() override { manager()->setDelegate({}); }
    static std::shared_ptr<WXApiManager> manager() { return WXApiManager::sharedManager(); }
};

TEST_F(WXApiManagerTest, ForwardsEachKindToItsMethod) {
    struct Case {
        std::string name;
        std::function<void(WXApiManager&)> send;
        std::vector<std::string> ran;
    };
    const std::vector<Case> cases = {
        {"get message", [](WXApiManager& m) { m.onReq(GetMessageFromWXReq()); }, {"GetMessageReq"}},
        {"show message",
         [](WXApiManager& m) { m.onReq(ShowMessageFromWXReq()); },
         {"ShowMessageReq"}},
        {"launch", [](WXApiManager& m) { m.onReq(LaunchFromWXReq()); }, {"LaunchFromWXReq"}},
        {"other request", [](WXApiManager& m) { m.onReq(OtherReq()); }, {}},
        {"message", [](WXApiManager& m) { m.onResp(SendMessageToWXResp()); }, {"MessageResponse"}},
        {"auth", [](WXApiManager& m) { m.onResp(SendAuthResp()); }, {"AuthResponse"}},
        {"add card",
         [](WXApiManager& m) { m.onResp(AddCardToWXCardPackageResp()); },
         {"AddCardResponse"}},
        {"pay", [](WXApiManager& m) { m.onResp(PayResp()); }, {"PayResponse"}},
        {"other response", [](WXApiManager& m) { m.onResp(OtherResp()); }, {}},
        {"derived message",
         [](WXApiManager& m) { m.onResp(DerivedMessageResp()); },
         {"MessageResponse"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh delegate per case keeps earlier records out of the comparison.
        auto delegate = std::make_shared<FullDelegate>();
        manager()->setDelegate(delegate);
        c.send(*manager());
        // Unknown kinds give an empty record; the derived message reaches the message method like
        // its base.
        EXPECT_EQ(delegate->ran, c.ran);
    }
}

TEST_F(WXApiManagerTest, OnlyTheImplementedMethodReachesAPartialDelegate) {
    auto login = std::make_shared<AuthOnlyDelegate>();
    manager()->setDelegate(login);
    SendAuthResp auth;
    auth.code = "c";
    manager()->onResp(auth);
    ASSERT_EQ(login->received.size(), 1u);
    EXPECT_EQ(login->received[0], &auth) << "the same response, unchanged";

    // These kinds have no override here, so nothing more is recorded.
    manager()->onResp(PayResp());
    manager()->onResp(SendMessageToWXResp());
    manager()->onReq(LaunchFromWXReq());
    EXPECT_EQ(login->received.size(), 1u);

    WXApiManagerDelegate& base = *login;
    // The base class's unimplemented methods return false.
    EXPECT_FALSE(base.managerDidRecvPayResponse(PayResp())) << "not implemented";
    EXPECT_TRUE(base.managerDidRecvAuthResponse(auth));
}

TEST_F(WXApiManagerTest, NothingHappensWithoutADelegate) {
    // Starts with no delegate because TearDown cleared it; the sends below must do nothing.
    EXPECT_FALSE(manager()->delegate());
    manager()->onResp(SendAuthResp());
    manager()->onReq(LaunchFromWXReq());

    auto delegate = std::make_shared<FullDelegate>();
    manager()->setDelegate(delegate);
    EXPECT_EQ(manager()->delegate(), delegate);
    delegate.reset();
    EXPECT_FALSE(manager()->delegate()) << "held weakly";
    // Sending after the delegate has expired must do nothing.
    manager()->onResp(SendAuthResp());
}

TEST(BridgesTest, EachIsOneSharedInstanceHoldingItsDelegateWeakly) {
    // Each sharedManager call returns the same instance.
    EXPECT_EQ(WXApiManager::sharedManager(), WXApiManager::sharedManager());
    EXPECT_EQ(AlipayManager::sharedManager(), AlipayManager::sharedManager());

    struct Payments : AliPayManagerDelegate {
        void AlipayPayResponse(const nlohmann::ordered_json&) override {}
    };
    auto payments = std::make_shared<Payments>();
    AlipayManager::sharedManager()->setDelegate(payments);
    EXPECT_EQ(AlipayManager::sharedManager()->delegate(), payments);
    payments.reset();
    // The Alipay delegate is held weakly too, so dropping its last owner clears it.
    EXPECT_FALSE(AlipayManager::sharedManager()->delegate());
}

} // namespace
