#pragma once

#include "account/QRVLoginVC.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/ProgressHUD.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/support/AppFixture.h"
#include "tests/support/FixtureServer.h"

#include <memory>
#include <string>
#include <vector>

namespace accounttest {

using json = nlohmann::ordered_json;
using Reply = testsupport::FixtureServer::Reply;

// A JSON reply, sent after `delay` seconds.
Reply answer(const json& body, double delay = 0);

// A launched application whose API server and WeChat's open API are a fixture server.
class LoginFixture : public testsupport::AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whether the WeChat app reads as installed at launch.
    virtual bool wechatInstalled() const { return false; }
    // The screen's size in points at launch.
    virtual ui::Size screenSize() const { return {375, 667}; }

    std::shared_ptr<ui::NavigationController> mineNav() const;
    // Pushes a new login screen on the Mine tab and shows it.
    std::shared_ptr<QRVLoginVC> openLogin();

    // Runs the loop until the server has seen `count` requests and every answer is handled.
    void awaitRequests(std::size_t count);
    // Runs the loop until the predicate holds and every answer is handled, then settles. Requests
    // are real I/O: only this waits on the real clock, and only while a request is out.
    void awaitUntil(const std::function<bool()>& predicate);
    // Whether every request the application sent has been answered and its answer handled; then
    // nothing more can reach the server until the application sends again.
    bool requestsAnswered() const;

    // The "正在登录" overlays on screen.
    std::vector<std::shared_ptr<ui::ProgressHUD>> loginOverlays() const;
    // The texts of the tips on screen.
    std::vector<std::string> tips() const;
    std::vector<std::string> requestPaths() const;

    testsupport::FixtureServer server;
    foundation::testing::ScopedEnv env;

private:
    std::shared_ptr<net::HttpClient> shared_;
};

} // namespace accounttest
