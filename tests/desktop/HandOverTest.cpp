/*
 * Checks that launch input given on the command line reaches its handlers. `run` prepends
 * --headless and hands the steps to a headless runner that builds a fresh application delegate.
 * The results are read from shared singletons: the WeChat bridge's delegate, the kit call log and
 * the push client. A separate test runs the full ApplicationMain with a recording delegate and
 * checks the order in which launch, activation, the opened URL and the push arrive.
 */
#include "DemoDelegate.h"
#include "desktop/ApplicationMain.h"
#include "desktop/HeadlessRunner.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/PushClient.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextMeasurer.h"
#include "shell/AppConfig.h"
#include "shell/WXApiManager.h"
#include "tests/support/AppFixture.h"

#include <QCoreApplication>
#include <QTimer>
#include <gmock/gmock.h>
#include <sstream>

namespace {

using json = nlohmann::ordered_json;
using testing::HasSubstr;

// Like the WeChat login: takes authorization responses only.
class Login : public WXApiManagerDelegate {
public:
    // Records every authorization code it receives and reports it as handled.
    bool managerDidRecvAuthResponse(const kits::SendAuthResp& response) override {
        codes.push_back(response.code);
        return true;
    }
    std::vector<std::string> codes;
};

// The application run headless with the command line's steps.
class HandOverTest : public testsupport::AppFixture {
protected:
    static void SetUpTestSuite() { ui::TextMeasurer::shared(); } // the QGuiApplication

    int run(std::vector<std::string> arguments) {
        // --headless goes first so each test's steps run without a display; HeadlessTest expects
        // exit code 2 when there is neither.
        arguments.insert(arguments.begin(), "--headless");
        auto line = desktop::CommandLine::parse(arguments);
        // EXPECT rather than ASSERT because the function returns a value. Returning -1 makes the
        // caller's ASSERT_EQ(…, 0) fail instead.
        EXPECT_TRUE(line);
        if (!line) {
            return -1;
        }
        desktop::HeadlessRunner runner(out, err);
        // The factory makes a new delegate for each run, so no state carries over from an earlier
        // run.
        return runner.run(*line, [] { return std::make_shared<AppDelegate>(); });
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(HandOverTest, OpenURLReachesTheWeChatBridgeThroughTheOptionsForm) {
    auto login = std::make_shared<Login>();
    WXApiManager::sharedManager()->setDelegate(login);
    // The scheme is the configured WeChat app id, and the query's code "C0DE" must come out as the
    // only code the login recorded.
    const std::string url = AppConfig::shared().wechatAppId() + "://oauth?code=C0DE&state=s";
    ASSERT_EQ(run({"--open-url", url}), 0) << err.str();
    EXPECT_EQ(login->codes, std::vector<std::string>{"C0DE"});
    // IsSupersetOf lets other kit calls appear in the log as well; only these two must be present.
    EXPECT_THAT(kits::KitCallLog::shared().calls(),
                testing::IsSupersetOf({"social.handleOpenURL form=options host=oauth",
                                       "wechat.handleOpenURL host=oauth"}));
}

TEST_F(HandOverTest, PushWhileActiveShowsTheAlert) {
    // --tree comes after the push so the printed view tree includes the alert the push showed.
    ASSERT_EQ(run({"--push", R"({"aps":{"alert":"新消息"}})", "--tree"}), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("Label (16,20,238,25) \"推送消息\"\n"));
    EXPECT_THAT(out.str(), HasSubstr("\"新消息\"\n"));
    // The nested braces build a one-element vector holding the payload object, in the same key
    // order as the JSON given on the command line.
    const std::vector<json> handled = {{{"aps", {{"alert", "新消息"}}}}};
    EXPECT_EQ(kits::PushClient::shared().handledNotifications(), handled);
}

// Writes down the order in which the window hands things to it, then ends the window's loop.
class RecordingDelegate : public DemoDelegate {
public:
    // The tap counter passed to DemoDelegate is a throwaway that this test never reads.
    explicit RecordingDelegate(std::shared_ptr<std::vector<std::string>> events)
        : DemoDelegate(std::make_shared<int>(0)), events_(std::move(events)) {}

    bool didFinishLaunchingWithOptions(const json& options) override {
        events_->push_back("launch");
        return DemoDelegate::didFinishLaunchingWithOptions(options);
    }
    void didBecomeActive() override { events_->push_back("active"); }
    bool openURLWithOptions(const std::string& url, const json&) override {
        events_->push_back("url " + url);
        // Returns false, as if the URL was not handled; the test only checks where it falls in the
        // order.
        return false;
    }
    void didReceiveRemoteNotification(const json& payload,
                                      std::function<void(int)> completion) override {
        events_->push_back("push " + payload.dump());
        // The completion is called before quitting. The quit is posted with a zero-delay timer, so
        // it runs after this handler returns, and the push, as the last step, ends the run.
        completion(0);
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }

private:
    std::shared_ptr<std::vector<std::string>> events_;
};

TEST(HandOverWindowTest, TheWindowHandsOverAfterLaunch) {
    ui::TextMeasurer::shared();
    auto events = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> arguments = {"qrv", "--open-url", "qrv://safepay/", "--push",
                                          R"({"aps":{"alert":"hi"}})"};
    std::vector<char*> argv;
    for (auto& a : arguments) {
        // The pointers point into `arguments`, which must outlive the ApplicationMain call. A
        // trailing nullptr ends the list as a C argv does.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int code = desktop::ApplicationMain(static_cast<int>(arguments.size()), argv.data(), [events] {
        return std::make_shared<RecordingDelegate>(events);
    });
    // Resets the shared run loop and application, which ApplicationMain left set up, so the next
    // test starts clean.
    foundation::RunLoop::main().reset();
    ui::Application::shared().resetForTesting();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(*events, (std::vector<std::string>{"launch", "active", "url qrv://safepay/",
                                                 R"(push {"aps":{"alert":"hi"}})"}));
}

} // namespace
