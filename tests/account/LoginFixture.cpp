/*
 * Implements the login test fixture. SetUp points the app's API and WeChat base URLs at the
 * fixture server, applies the WeChat-installed and screen-size hooks, launches the app, and swaps
 * in a fresh HTTP client; TearDown puts the saved client back. The helpers find the Mine tab's
 * navigation stack, wait on the run loop for server requests and for their answers to be handled,
 * and read the visible progress overlays and tips from the app's root view.
 */
#include "tests/account/LoginFixture.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kits/WeChatKit.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Screen.h"
#include "shell/ReqHUD.h"
#include "shell/XQNetWorking.h"

#include <filesystem>

namespace accounttest {

void LoginFixture::SetUp() {
    AppFixture::SetUp();
    // The environment, the kit flag and the screen size are all set before launch() so that the
    // launched app reads them.
    env.set("QRV_API_BASE_URL", server.url("/"));
    env.set("QRV_WECHAT_API_BASE_URL", server.url(""));
    kits::WeChatKit::shared().setInstalledForTesting(wechatInstalled());
    ui::Screen::main().setSize(screenSize());
    launch();
    // A client of the test's own, so that its connections to this test's server end with it.
    shared_ = XQNetWorking::shareNetworking()->manager();
    // The replacement keeps the old client's accepted content types; requestsAnswered counts
    // pending requests on whichever client is installed, which here is this one.
    XQNetWorking::shareNetworking()->setManager(
        std::make_shared<net::HttpClient>(2.0, shared_->acceptedContentTypes()));
}

void LoginFixture::TearDown() {
    XQNetWorking::shareNetworking()->setManager(shared_);
    AppFixture::TearDown();
}

std::shared_ptr<ui::NavigationController> LoginFixture::mineNav() const {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
    // Tab 4 is taken as the Mine tab, the same index that openLogin selects.
    return std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[4]);
}

std::shared_ptr<QRVLoginVC> LoginFixture::openLogin() {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
    tabs->setSelectedIndex(4);
    settle();
    auto login = std::make_shared<QRVLoginVC>();
    mineNav()->pushViewController(login, true);
    settle();
    return login;
}

void LoginFixture::awaitRequests(std::size_t count) {
    // Counts every request the server has seen, earlier ones included, so callers pass a running
    // total such as before + 1.
    awaitUntil([&] { return server.requests().size() >= count; });
}

void LoginFixture::awaitUntil(const std::function<bool()>& predicate) {
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return predicate() && requestsAnswered(); }, 20));
    settle(0);
}

bool LoginFixture::requestsAnswered() const {
    return XQNetWorking::shareNetworking()->manager()->pendingCount() == 0;
}

std::vector<std::shared_ptr<ui::ProgressHUD>> LoginFixture::loginOverlays() const {
    std::vector<std::shared_ptr<ui::ProgressHUD>> found;
    for (const auto& child : ReqHUD::appRootView()->subviews()) {
        auto hud = std::dynamic_pointer_cast<ui::ProgressHUD>(child);
        // Only visible HUDs labelled with the login text count, so hidden overlays still in the
        // view tree are ignored.
        if (hud && hud->label()->text() == "正在登录" && testsupport::isVisible(*hud)) {
            found.push_back(hud);
        }
    }
    return found;
}

std::vector<std::string> LoginFixture::tips() const {
    std::vector<std::string> found;
    for (const auto& child : ReqHUD::appRootView()->subviews()) {
        auto hud = std::dynamic_pointer_cast<ui::ProgressHUD>(child);
        // A tip is any visible text-mode HUD, whatever its text.
        if (hud && hud->mode() == ui::ProgressHUDMode::Text && testsupport::isVisible(*hud)) {
            found.push_back(hud->label()->text());
        }
    }
    return found;
}

std::vector<std::string> LoginFixture::requestPaths() const {
    std::vector<std::string> paths;
    for (const auto& request : server.requests()) {
        paths.push_back(request.path);
    }
    return paths;
}

Reply answer(const json& body, double delay) {
    Reply reply = Reply::json(body);
    reply.delaySeconds = delay;
    return reply;
}

} // namespace accounttest
