/*
 * Tests the web page controller against a local fixture server serving three linked pages: a links
 * to b, and b links to c. Each test pushes a controller onto the first tab's navigation stack and
 * runs the main loop until the page stops loading. It then taps links or calls the back and close
 * actions and checks the title, the progress bar and the left bar items. The helpers must run in
 * order: `open` pushes and waits, and each later tap or back call is followed by its own wait
 * before anything is checked.
 */
#include "app/QRVTabBarController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "shell/QRVWebController.h"
#include "tests/support/AppFixture.h"
#include "tests/support/FixtureServer.h"

namespace {

using Reply = testsupport::FixtureServer::Reply;

// Wraps HTML in a reply labelled as UTF-8 HTML so the Chinese page titles reach the web view
// intact.
Reply page(std::string html) {
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = std::move(html);
    return reply;
}

class WebControllerTest : public testsupport::AppFixture {
protected:
    // The fixture launches the app before the replies are registered, so the server is ready
    // before any test calls `open`. Each of the first two pages opens with a block link 40 pixels
    // high, which gives `tapLink` a target near the top.
    void SetUp() override {
        AppFixture::SetUp();
        launch();
        server.setReply(
            "/a",
            page(
                R"(<title>第一页</title><a href="/b" style="display:block;height:40px">下一页</a>)"));
        server.setReply(
            "/b",
            page(
                R"(<title>第二页</title><a href="/c" style="display:block;height:40px">下一页</a>)"));
        server.setReply("/c", page("<title>第三页</title>"));
    }
    // The root is expected to be the tab bar controller, with a navigation controller as its first
    // tab; a failed cast here gives null and the call that follows would dereference it.
    std::shared_ptr<ui::NavigationController> nav() {
        auto tabs = std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController());
        return std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[0]);
    }
    // Pushes a fresh controller with the URL already set, lets the push animation settle, then
    // waits for the first load to finish. The controller is returned already showing its first
    // page or its failure.
    std::shared_ptr<QRVWebController> open(const std::string& url) {
        auto vc = std::make_shared<QRVWebController>();
        vc->setUrlStr(url);
        nav()->pushViewController(vc, true);
        settle();
        awaitLoad(vc);
        return vc;
    }
    // Runs the main loop until the web view stops loading, with 20 passed as the limit. Because
    // ASSERT_TRUE inside a void helper only returns from the helper, a timeout fails the test but
    // the caller still goes on to its next check.
    void awaitLoad(const std::shared_ptr<QRVWebController>& vc) {
        auto& loop = foundation::RunLoop::main();
        ASSERT_TRUE(loop.runUntil([&] { return !vc->myWkWeb()->isLoading(); }, 20));
        settle();
    }
    // Taps the first link of the page, 28 points below the web view's top.
    void tapLink(const std::shared_ptr<QRVWebController>& vc) {
        // The tap point is converted out of the web view's own coordinates before it is sent. Its
        // y of 28 falls inside the 40-pixel link, and the wait afterwards covers the navigation
        // the tap starts.
        auto web = vc->myWkWeb();
        tapAt(web->convertPointToView({20, 28}, nullptr));
        awaitLoad(vc);
    }
    // The back item is recorded by identity as "返回" rather than by its title property, because it
    // carries a custom button view. Every other left item is reported by its own title.
    std::vector<std::string> leftTitles(const std::shared_ptr<QRVWebController>& vc) {
        std::vector<std::string> titles;
        for (const auto& item : vc->navigationItem()->leftBarButtonItems()) {
            titles.push_back(item == vc->backItem() ? "返回" : item->title());
        }
        return titles;
    }

    testsupport::FixtureServer server;
};

// Back first steps through the web history from c to b to a, and the close item appears beside
// back only while there is history to go back through. Once the first page is reached, a further
// back pops the controller itself.
TEST_F(WebControllerTest, BackWalksThePageHistoryThenLeaves) {
    auto vc = open(server.url("/a"));
    EXPECT_EQ(vc->title(), "第一页");
    EXPECT_TRUE(vc->progressView()->isHidden());
    EXPECT_EQ(vc->progressView()->progress(), 1.0);
    EXPECT_EQ(vc->progressView()->frame().size.height, 2);
    EXPECT_EQ(vc->progressView()->frame().size.width, vc->mainView()->frame().size.width);
    EXPECT_EQ(leftTitles(vc), (std::vector<std::string>{"返回"}));

    tapLink(vc);
    tapLink(vc);
    EXPECT_EQ(vc->title(), "第三页");

    vc->backNative();
    awaitLoad(vc);
    EXPECT_EQ(vc->title(), "第二页");
    // On the second page the history can still go back, so the close item sits to the right of
    // back.
    EXPECT_EQ(leftTitles(vc), (std::vector<std::string>{"返回", "关闭"}));
    vc->backNative();
    awaitLoad(vc);
    EXPECT_EQ(vc->title(), "第一页");
    EXPECT_EQ(nav()->topViewController(), vc);
    // At the first page there is no history left, so this call leaves the navigation stack, and
    // only `settle` is needed rather than a load wait.
    vc->backNative();
    settle();
    EXPECT_NE(nav()->topViewController(), vc);
}

// Checks the back button's custom view after layout. The chevron must lie inside the button, the
// title must sit at least 3 points to the chevron's right, and the title must be at least its
// intrinsic width, so it is never truncated.
TEST_F(WebControllerTest, TheBackButtonShowsTheChevronAndTheWholeTitle) {
    auto vc = open(server.url("/a"));
    auto button = std::dynamic_pointer_cast<ui::Button>(vc->backItem()->customView());
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->window());
    EXPECT_TRUE(testsupport::isVisible(*button));
    button->layoutIfNeeded();
    const ui::Rect bounds = button->bounds();
    const ui::Rect chevron = button->imageView()->frame();
    const ui::Rect title = button->titleLabel()->frame();
    EXPECT_EQ(button->titleLabel()->text(), "返回");
    EXPECT_GE(title.width(), button->titleLabel()->intrinsicContentSize().width) << "not cut";
    EXPECT_GT(chevron.width(), 0);
    EXPECT_GE(title.x() - chevron.maxX(), 3) << "the title inset from the chevron";
    EXPECT_GE(chevron.x(), bounds.x());
    EXPECT_LE(chevron.maxX(), bounds.maxX());
    // The title runs past the frame by less than the room before the next item.
    auto bar = button->superview();
    ASSERT_TRUE(bar);
    EXPECT_LE(button->convertRectToView(title, bar.get()).maxX(),
              button->frame().maxX() + ui::NavigationBar::kItemSpacing);
    snapshot("web-page-back");
}

// Close pops the controller even from the second page, where back would only have gone back a page
// in the history.
TEST_F(WebControllerTest, CloseLeavesFromAnyPage) {
    auto vc = open(server.url("/a"));
    tapLink(vc);
    vc->closeItem()->action()();
    settle();
    EXPECT_NE(nav()->topViewController(), vc);
}

// Covers a javascript URL, an empty URL and a refusing server. Each load ends with the bar hidden
// and the title empty. The controller is closed before the next URL so that each case opens onto
// the same navigation stack.
TEST_F(WebControllerTest, AFailedOrRefusedAddressHidesTheBarAndKeepsTheTitle) {
    for (const std::string& url : {std::string("javascript:alert(1)"), std::string(),
                                   testsupport::FixtureServer::refusingUrl("/")}) {
        SCOPED_TRACE(url);
        auto vc = open(url);
        EXPECT_TRUE(vc->progressView()->isHidden());
        EXPECT_EQ(vc->title(), "");
        vc->closeNative();
        settle();
    }
}

} // namespace
