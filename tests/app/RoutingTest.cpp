/*
 * Checks how the app delegate routes an opened URL. Each of three entry points first hands the URL
 * to the social kit, then passes it to the Alipay kit, the WeChat kit or neither, depending on
 * scheme, host and entry point. A shared call log records every kit call. A Receiver, set as
 * delegate of both bridge managers, records what each bridge hands on. Each case runs with and
 * without delegates. Further tests check that an Alipay result answered on another thread reaches
 * the delegate only on the main thread, and is dropped when there is no delegate.
 */
#include "platform/kits/AlipayKit.h"
#include "platform/kits/KitCallLog.h"
#include "shell/AlipayManager.h"
#include "shell/AppConfig.h"
#include "shell/WXApiManager.h"
#include "tests/support/AppFixture.h"

#include <thread>

namespace {

using json = nlohmann::ordered_json;

// Writes down, as one line each, what reaches the two bridges' delegates.
class Receiver : public WXApiManagerDelegate, public AliPayManagerDelegate {
public:
    bool managerDidRecvGetMessageReq(const kits::GetMessageFromWXReq&) override {
        return add("GetMessageReq");
    }
    bool managerDidRecvShowMessageReq(const kits::ShowMessageFromWXReq&) override {
        return add("ShowMessageReq");
    }
    bool managerDidRecvLaunchFromWXReq(const kits::LaunchFromWXReq&) override {
        return add("LaunchFromWXReq");
    }
    bool managerDidRecvMessageResponse(const kits::SendMessageToWXResp&) override {
        return add("MessageResponse");
    }
    bool managerDidRecvAuthResponse(const kits::SendAuthResp& response) override {
        // With kQuery this reads "AuthResponse c1 s1", the code and state taken from the URL's
        // query.
        return add("AuthResponse " + response.code + " " + response.state);
    }
    bool managerDidRecvAddCardResponse(const kits::AddCardToWXCardPackageResp&) override {
        return add("AddCardResponse");
    }
    bool managerDidRecvPayResponse(const kits::PayResp& response) override {
        return add("PayResponse " + response.returnKey);
    }
    void AlipayPayResponse(const json& resultDic) override {
        // value() yields an empty status when the result has no resultStatus key; the thread id is
        // kept so a test can check that delivery happened on the main thread.
        add("AlipayPayResponse " + resultDic.value("resultStatus", ""));
        threads.push_back(std::this_thread::get_id());
    }

    std::vector<std::string> received;
    std::vector<std::thread::id> threads;

private:
    // Every bool callback returns this true, reporting the message as handled; each line becomes
    // one entry of received, which the tests compare whole against the expected list.
    bool add(std::string line) {
        received.push_back(std::move(line));
        return true;
    }
};

enum class Form { A, B, C };

class RoutingTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        delegate = launch();
        // Cleared after launch, so calls made while launching never show up in a test's expected
        // list.
        kits::KitCallLog::shared().clear();
    }
    void TearDown() override {
        receiver.reset();
        AppFixture::TearDown();
    }

    void setDelegates() {
        receiver = std::make_shared<Receiver>();
        WXApiManager::sharedManager()->setDelegate(receiver);
        AlipayManager::sharedManager()->setDelegate(receiver);
    }

    // A passes the source application inside an options object, B passes it as a separate argument
    // with empty options, and C passes the URL alone; formNames below follows this same order.
    bool open(Form form, const std::string& url) {
        switch (form) {
        case Form::A:
            return delegate->openURLWithOptions(url, {{"sourceApplication", "com.tencent.xin"}});
        case Form::B:
            return delegate->openURL(url, "com.tencent.xin", json::object());
        case Form::C:
            return delegate->handleOpenURL(url);
        }
        return false;
    }

    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<Receiver> receiver;
};

// What each kit and bridge answers to a paid Alipay result, an authorization and a payment.
const std::string kQuery =
    "?code=c1&state=s1&returnKey=k1&result=%7B%22resultStatus%22%3A%229000%22%7D";

TEST_F(RoutingTest, SocialKitFirstThenByHostToAlipayOrWeChat) {
    // Scheme only picks how the URL is built below; NotAURL has no scheme separator at all.
    enum class Scheme { Social, WeChat, Other, NotAURL };
    enum class Next { None, Alipay, WeChat }; // the kit asked after the social kit
    struct Case {
        Scheme scheme;
        std::string host;
        Form form;
        Next next;
        bool answer;
        std::string received; // with delegates set
    };
    using enum Form;
    // Read by rows: the social scheme stops at the social kit and answers true for every host.
    // With the WeChat app id as scheme, safepay goes to Alipay through A and B but to WeChat
    // through C, and only C answers true, for pay, oauth and launch. A scheme of neither app still
    // reaches a kit, but only safepay through A delivers anything. Host matching is case
    // sensitive, so Safepay goes nowhere after the social kit.
    const std::vector<Case> cases = {
        {Scheme::Social, "safepay", A, Next::None, true, ""},
        {Scheme::Social, "safepay", B, Next::None, true, ""},
        {Scheme::Social, "safepay", C, Next::None, true, ""},
        {Scheme::Social, "pay", A, Next::None, true, ""},
        {Scheme::Social, "pay", B, Next::None, true, ""},
        {Scheme::Social, "pay", C, Next::None, true, ""},
        {Scheme::Social, "oauth", A, Next::None, true, ""},
        {Scheme::Social, "oauth", B, Next::None, true, ""},
        {Scheme::Social, "oauth", C, Next::None, true, ""},
        {Scheme::Social, "response", A, Next::None, true, ""},
        {Scheme::Social, "response", B, Next::None, true, ""},
        {Scheme::Social, "response", C, Next::None, true, ""},

        {Scheme::WeChat, "safepay", A, Next::Alipay, false, "AlipayPayResponse 9000"},
        {Scheme::WeChat, "safepay", B, Next::Alipay, false, "AlipayPayResponse 9000"},
        {Scheme::WeChat, "safepay", C, Next::WeChat, false, ""},
        {Scheme::WeChat, "pay", A, Next::WeChat, false, "PayResponse k1"},
        {Scheme::WeChat, "pay", B, Next::WeChat, false, "PayResponse k1"},
        {Scheme::WeChat, "pay", C, Next::WeChat, true, "PayResponse k1"},
        {Scheme::WeChat, "oauth", A, Next::WeChat, false, "AuthResponse c1 s1"},
        {Scheme::WeChat, "oauth", B, Next::WeChat, false, "AuthResponse c1 s1"},
        {Scheme::WeChat, "oauth", C, Next::WeChat, true, "AuthResponse c1 s1"},
        {Scheme::WeChat, "launch", A, Next::None, false, ""},
        {Scheme::WeChat, "launch", B, Next::None, false, ""},
        {Scheme::WeChat, "launch", C, Next::WeChat, true, "LaunchFromWXReq"},
        {Scheme::WeChat, "response", A, Next::None, false, ""},
        {Scheme::WeChat, "response", B, Next::None, false, ""},
        {Scheme::WeChat, "response", C, Next::WeChat, false, ""},

        {Scheme::Other, "safepay", A, Next::Alipay, false, "AlipayPayResponse 9000"},
        {Scheme::Other, "safepay", C, Next::WeChat, false, ""},
        {Scheme::Other, "oauth", A, Next::WeChat, false, ""},
        {Scheme::Other, "oauth", C, Next::WeChat, false, ""},
        {Scheme::Other, "Safepay", A, Next::None, false, ""},
        {Scheme::NotAURL, "", A, Next::None, false, ""},
        {Scheme::NotAURL, "", C, Next::WeChat, false, ""},
    };
    const auto& config = AppConfig::shared();
    // Indexed by the form's underlying value, so the order must stay A, B, C; these are the names
    // the social kit writes into the log.
    const char* formNames[] = {"options", "sourceApplication", "plain"};
    for (const auto& c : cases) {
        std::string url;
        // The social scheme is tencent followed by the QQ app id, the WeChat scheme is the WeChat
        // app id itself, qrv belongs to neither app, and NotAURL joins host and query with no ://
        // at all.
        switch (c.scheme) {
        case Scheme::Social:
            url = "tencent" + config.qqAppId() + "://" + c.host + kQuery;
            break;
        case Scheme::WeChat:
            url = config.wechatAppId() + "://" + c.host + kQuery;
            break;
        case Scheme::Other:
            url = "qrv://" + c.host + kQuery;
            break;
        case Scheme::NotAURL:
            url = "oauth" + kQuery;
            break;
        }
        // The social kit is always asked first, with the form and host; at most one more call
        // follows, e.g. WeChat/safepay/A expects the social entry and then
        // alipay.processOrderWithPaymentResult host=safepay.
        std::vector<std::string> calls = {
            "social.handleOpenURL form=" + std::string(formNames[static_cast<int>(c.form)]) +
            " host=" + c.host};
        if (c.next == Next::Alipay) {
            calls.push_back("alipay.processOrderWithPaymentResult host=" + c.host);
        } else if (c.next == Next::WeChat) {
            calls.push_back("wechat.handleOpenURL host=" + c.host);
        }
        // Both passes must give the same answer and the same kit calls, so routing cannot depend
        // on whether delegates are set; only the pass with delegates checks what arrived.
        for (bool withDelegates : {true, false}) {
            SCOPED_TRACE(url + " through form " + std::string(formNames[static_cast<int>(c.form)]) +
                         (withDelegates ? " with delegates" : " without delegates"));
            // Each pass starts from no receiver of its own, so deliveries from the previous pass
            // cannot appear in this one's list.
            receiver.reset();
            if (withDelegates) {
                setDelegates();
            }
            kits::KitCallLog::shared().clear();
            EXPECT_EQ(open(c.form, url), c.answer);
            EXPECT_EQ(kits::KitCallLog::shared().calls(), calls);
            if (withDelegates) {
                // Checked before settle(), so an expected line must have arrived synchronously
                // during the open call; an empty expectation means nothing arrived at all.
                EXPECT_EQ(receiver->received, c.received.empty() ? std::vector<std::string>{}
                                                                 : std::vector{c.received});
            }
            // Lets pending work finish between passes so a late delivery cannot land in the next
            // pass.
            settle();
        }
    }
}

TEST_F(RoutingTest, AlipayResultReachesItsDelegateOnTheMainThread) {
    // The slash after safepay still leaves the host as safepay, as the expected log in the
    // dropped-result test shows.
    const std::string url = "qrv://safepay/" + kQuery;
    const auto main = std::this_thread::get_id();

    setDelegates();
    // Empty options, with the kit answering on the calling thread by default.
    EXPECT_FALSE(delegate->openURLWithOptions(url, json::object()));
    EXPECT_EQ(receiver->received, std::vector<std::string>{"AlipayPayResponse 9000"})
        << "the kit answered on the main thread: handed over at once";

    // A and B are the entry points that send safepay to the Alipay kit; setDelegates gives each
    // round a fresh receiver, so threads starts empty.
    for (Form form : {Form::A, Form::B}) {
        setDelegates();
        kits::AlipayKit::shared().answerOnThreadForTesting(true);
        EXPECT_FALSE(open(form, url));
        kits::AlipayKit::shared().resetForTesting(); // the kit's thread has answered
        // Once the kit's thread has answered, the result is only queued for the main thread, so
        // nothing arrives until settle() runs it.
        EXPECT_TRUE(receiver->received.empty()) << "not on the kit's thread";
        settle();
        EXPECT_EQ(receiver->received, std::vector<std::string>{"AlipayPayResponse 9000"});
        // Exactly one delivery, recorded on the test's own thread.
        EXPECT_EQ(receiver->threads, std::vector{main});
    }
}

TEST_F(RoutingTest, AlipayResultWithoutDelegateIsDropped) {
    const std::string url = "qrv://safepay/" + kQuery;
    // Four passes: the kit answers on the main thread or on its own thread, and the manager has
    // either no delegate or one whose receiver has been released.
    for (bool onThread : {false, true}) {
        for (bool delegateGone : {false, true}) {
            SCOPED_TRACE(std::string(onThread ? "kit's thread" : "main thread") +
                         (delegateGone ? ", delegate gone" : ", no delegate"));
            // Clears any delegate left over from the fixture or from the previous pass.
            AlipayManager::sharedManager()->setDelegate({});
            if (delegateGone) {
                setDelegates();
            }
            kits::AlipayKit::shared().answerOnThreadForTesting(onThread);
            kits::KitCallLog::shared().clear();
            // On the kit's thread the receiver is released after the open call but before the
            // answer is handed over, so delivery finds it gone; otherwise it is released before
            // opening.
            if (delegateGone && onThread) {
                EXPECT_FALSE(delegate->openURLWithOptions(url, json::object()));
                receiver.reset();
            } else {
                receiver.reset();
                EXPECT_FALSE(delegate->openURLWithOptions(url, json::object()));
            }
            kits::AlipayKit::shared().resetForTesting();
            settle();
            // The missing delegate leaves routing unchanged; the result itself has nowhere to go,
            // so only the kit calls are checked.
            EXPECT_EQ(
                kits::KitCallLog::shared().calls(),
                (std::vector<std::string>{"social.handleOpenURL form=options host=safepay",
                                          "alipay.processOrderWithPaymentResult host=safepay"}));
        }
    }
}

} // namespace
