/*
 * Drives QRVArticleDetailsVC on the Home tab against a local FixtureServer, whose /article reply
 * is the body the page's web view loads through QRV_ARTICLE_PAGE_URL. Frames are checked at two
 * screen widths against design points scaled by width / 375. Other tests cover the progress bar
 * and fade-in while the body loads, bodies that fail or are empty, a body that grows when a late
 * picture arrives, the screen each tap opens, and that a page popped mid-load is freed. open
 * pushes a page and settles; awaitBody then waits for the load to end and settles again, so the
 * fade-in has finished before frames are read.
 */
#include "commerce/QRVArticleGratuityVC.h"
#include "commerce/QRVRecommendOrderVC.h"
#include "feed/QRVArticleDetailsVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/views/Screen.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/support/AppFixture.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/ScreenChecks.h"

#include <algorithm>
#include <functional>

namespace {

using testsupport::sameFrame;

using Reply = testsupport::FixtureServer::Reply;
using testsupport::isVisible;

// Builds an HTML reply held back by delay seconds; 0 answers at once.
Reply page(std::string html, double delay = 0) {
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = std::move(html);
    reply.delaySeconds = delay;
    return reply;
}

// A body of a known height.
const std::string kBody = R"(<body style="margin:0"><div style="height:480px">正文</div></body>)";

class ArticleDetailsTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Every page opened after this loads the known 480-point body unless a test replaces the
        // reply or the variable.
        server.setReply("/article", page(kBody));
        env.set("QRV_ARTICLE_PAGE_URL", server.url("/article"));
    }

    // The screen size is set before launch so the window is laid out at that width; the height is
    // always 667.
    void launchAt(double width) {
        ui::Screen::main().setSize({width, 667});
        launch();
    }
    std::shared_ptr<ui::NavigationController> homeNav() {
        return testsupport::tabNavigation(*window(), 0);
    }
    // Pushes a new article page on the Home tab, as a list row does.
    std::shared_ptr<QRVArticleDetailsVC> open() {
        auto vc = std::make_shared<QRVArticleDetailsVC>();
        homeNav()->pushViewController(vc, true);
        settle();
        return vc;
    }
    // Waits for the body's load to end, then lets the fade-in finish.
    void awaitBody(const std::shared_ptr<QRVArticleDetailsVC>& vc) {
        // The 20 passed to runUntil bounds the wait, so a load that never ends fails here instead
        // of hanging.
        ASSERT_TRUE(
            foundation::RunLoop::main().runUntil([&] { return !vc->myWkWeb()->isLoading(); }, 20));
        settle();
    }
    std::shared_ptr<QRVArticleDetailsVC> openLoaded() {
        auto vc = open();
        awaitBody(vc);
        return vc;
    }
    // Scrolls the page so that a view of it is in sight.
    void reveal(const std::shared_ptr<QRVArticleDetailsVC>& vc,
                const std::shared_ptr<ui::View>& view) {
        auto scroll = vc->backgroundScrollView();
        // Views outside the page's scroll view, such as the bottom toolbar, are already in sight
        // and are left alone.
        if (!view->isDescendantOfView(*scroll)) {
            return;
        }
        const double top = view->convertRectToView(view->bounds(), scroll.get()).y();
        const double end = scroll->contentSize().height - scroll->bounds().height();
        // Puts the view 10 points below the top, clamped to the scrollable range. For example, top
        // 900 with content 1800 and bounds 600 gives end 1200 and offset 890; top 5 gives offset
        // 0.
        scroll->setContentOffset({0, std::clamp(top - 10, 0.0, end)});
        settle();
    }

    testsupport::FixtureServer server;
    foundation::testing::ScopedEnv env;
};

class ArticleDetailsLayoutTest : public ArticleDetailsTest,
                                 public ::testing::WithParamInterface<double> {};

TEST_P(ArticleDetailsLayoutTest, FramesFollowTheDesign) {
    const double width = GetParam();
    launchAt(width);
    // The design is drawn 375 wide: k is 1 at 375 and 1.104 at 414.
    const double k = width / 375;
    auto vc = openLoaded();
    const double mainHeight = vc->mainView()->frame().height();
    const double titleHeight = vc->articleTitle()->intrinsicContentSize().height;
    // Makes sure the frames below are checked against the title's measured height.
    ASSERT_GT(titleHeight, 40 * k);

    EXPECT_TRUE(sameFrame(vc->bottomToolBar()->frame(), {0, mainHeight - 63 * k, width, 63 * k}));
    EXPECT_TRUE(sameFrame(vc->progressView()->frame(), {0, 0, width, 2 * k}));
    EXPECT_TRUE(sameFrame(vc->backgroundScrollView()->frame(), {0, 0, width, mainHeight - 65 * k}));
    EXPECT_TRUE(sameFrame(vc->articleTitle()->frame(), {0, 0, width, titleHeight}));
    // Rows stack from the title down, each starting 0.5k below the one above. The web view is 480
    // at every width because the body's div is 480 CSS pixels.
    double y = titleHeight + 0.5 * k;
    EXPECT_TRUE(sameFrame(vc->topUserView()->frame(), {0, y, width, 70 * k}));
    y += 70.5 * k;
    EXPECT_TRUE(sameFrame(vc->topThreeBtnView()->frame(), {0, y, width, 130 * k}));
    y += 130 * k;
    EXPECT_TRUE(sameFrame(vc->myWkWeb()->frame(), {0, y, width, 480}));
    y += 480 + 0.5 * k;
    EXPECT_TRUE(sameFrame(vc->bottomUserView()->frame(), {0, y, width, 70 * k}));
    y += 70.5 * k;
    EXPECT_TRUE(sameFrame(vc->bottomThreeBtnView()->frame(), {0, y, width, 130 * k}));
    // 130k for the button row plus a 15k gap; the picture is then inset 15k on each side.
    y += 145 * k;
    EXPECT_TRUE(sameFrame(vc->bottomImageView()->frame(), {15 * k, y, width - 30 * k, 120 * k}));
    // 120k for the picture plus a 15k gap. The content then ends 311k below this point: 309k of
    // related table plus 2k.
    y += 135 * k;
    EXPECT_TRUE(sameFrame(vc->bottomTabView()->frame(), {0, y, width, 309 * k}));
    EXPECT_NEAR(vc->backgroundScrollView()->contentSize().height, y + 311 * k, 1e-6);
    EXPECT_EQ(vc->bottomTabView()->visibleCells().size(), 3u);
    EXPECT_NEAR(vc->bottomTabView()->rectForRowAtIndexPath({0, 2}).y(), 206 * k, 1e-6);

    // At 70 sp the author row cannot hold both labels at their natural heights: the name
    // keeps its own and the signature gives way, ending 18 sp above the row's bottom.
    auto header = vc->topUserView();
    const double nameHeight = header->titleLab()->intrinsicContentSize().height;
    ASSERT_GT(nameHeight + header->autographLab()->intrinsicContentSize().height, 25 * k);
    EXPECT_NEAR(header->titleLab()->frame().height(), nameHeight, 1e-6);
    EXPECT_NEAR(header->autographLab()->frame().maxY(), 52 * k, 1e-6);
    EXPECT_FALSE(header->followBtn()->isHidden());
    EXPECT_EQ(header->followBtn()->currentTitle(), "关注");
    // Snapshot names carry the integer width, as article-375 and article-414.
    snapshot("article-" + std::to_string(static_cast<int>(width)));
    auto scroll = vc->backgroundScrollView();
    // Scrolls to the very end so the second snapshot shows the bottom of the page.
    scroll->setContentOffset({0, scroll->contentSize().height - scroll->bounds().height()});
    settle();
    snapshot("article-end-" + std::to_string(static_cast<int>(width)));
}

INSTANTIATE_TEST_SUITE_P(Widths, ArticleDetailsLayoutTest, ::testing::Values(375.0, 414.0));

// The bar follows the estimated progress while the body loads; nothing of the article shows or
// takes a touch until the load ends, then the page fades in over 0.25 s and the bar hides.
TEST_F(ArticleDetailsTest, ProgressThenFadeIn) {
    // 100 KB of the same body, in pieces: the progress rises in steps while it arrives.
    Reply slow = page(kBody + "<!--" + std::string(100000, '-') + "-->");
    // About 100 KB in 16 KB pieces 0.05 s apart: seven pieces, so progress is reported several
    // times before the load ends.
    slow.pieceBytes = 16384;
    slow.pieceDelaySeconds = 0.05;
    server.setReply("/article", slow);
    launchAt(375);
    auto vc = open();
    // Each value the web view reports, with the bar's value at that moment.
    std::vector<std::pair<double, double>> seen;
    // A raw pointer, so the callback does not share ownership of the page.
    auto* page = vc.get();
    const auto observer =
        vc->myWkWeb()->addEstimatedProgressObserver([&seen, page](double progress) {
            seen.emplace_back(progress, page->progressView()->progress());
        });

    auto& loop = foundation::RunLoop::main();
    // Waits until the load is partway so the loading state can be inspected.
    ASSERT_TRUE(loop.runUntil([&] { return vc->myWkWeb()->estimatedProgress() > 0.15; }, 20));
    ASSERT_TRUE(vc->myWkWeb()->isLoading());
    EXPECT_TRUE(isVisible(*vc->progressView()));
    // Exact equality: the bar takes the web view's value as it stands.
    EXPECT_EQ(vc->progressView()->progress(), vc->myWkWeb()->estimatedProgress());
    EXPECT_EQ(vc->backgroundScrollView()->alpha(), 0);
    EXPECT_EQ(vc->myWkWeb()->frame().height(), 0);
    EXPECT_TRUE(isVisible(*vc->bottomToolBar()));
    snapshot("article-loading");
    // The reward button lies in the transparent scroll view; a tap on it must not push the reward
    // screen.
    tap(vc->topThreeBtnView()->leftBtn());
    EXPECT_EQ(homeNav()->topViewController(), vc) << "the invisible rows take no touches";

    ASSERT_TRUE(loop.runUntil([&] { return !vc->myWkWeb()->isLoading(); }, 20));
    vc->myWkWeb()->removeEstimatedProgressObserver(observer);
    // At least four reports were seen, the bar matched each one, and the last was 1.
    ASSERT_GE(seen.size(), 4u);
    for (const auto& [progress, bar] : seen) {
        EXPECT_EQ(bar, progress);
    }
    EXPECT_EQ(seen.back().first, 1);

    // Halfway through the 0.25 s fade, so alpha is strictly between its ends.
    loop.advance(0.125);
    EXPECT_GT(vc->backgroundScrollView()->alpha(), 0.1);
    EXPECT_LT(vc->backgroundScrollView()->alpha(), 0.9);
    settle(0.125);
    EXPECT_EQ(vc->backgroundScrollView()->alpha(), 1);
    EXPECT_TRUE(vc->progressView()->isHidden());
    // The web view takes the body's 480 only once the load has ended; it was 0 while loading.
    EXPECT_EQ(vc->myWkWeb()->frame().height(), 480);
}

// A body that fails, is refused or is empty still shows the article, without a body.
TEST_F(ArticleDetailsTest, FailedOrEmptyBodyShowsThePage) {
    server.setReply("/empty", page(R"(<body style="margin:0"></body>)"));
    // A reply that stops partway, so the load fails after some of the body has arrived.
    server.setReply("/cut", [] {
        Reply reply = page(kBody);
        reply.cutOff = true;
        return reply;
    }());
    launchAt(375);
    // An empty body, a refused connection, a file URL and a cut-off reply: all must end with the
    // page shown, the bar hidden and no body height.
    for (const std::string& url :
         {server.url("/empty"), testsupport::FixtureServer::refusingUrl("/article"),
          std::string("file:///etc/passwd"), server.url("/cut")}) {
        SCOPED_TRACE(url);
        env.set("QRV_ARTICLE_PAGE_URL", url);
        auto vc = openLoaded();
        EXPECT_EQ(vc->backgroundScrollView()->alpha(), 1);
        EXPECT_TRUE(vc->progressView()->isHidden());
        EXPECT_EQ(vc->myWkWeb()->frame().height(), 0);
        // With no body height, the lower author row sits just 0.5 below the upper button row.
        EXPECT_NEAR(vc->bottomUserView()->frame().y(), vc->topThreeBtnView()->frame().maxY() + 0.5,
                    1e-6);
        // Popped without animation so the next URL's page opens over the root.
        homeNav()->popViewControllerAnimated(false);
        settle();
    }
}

// Pictures arriving after the load make the body taller; the page follows.
TEST_F(ArticleDetailsTest, FollowsTheBodysHeight) {
    Reply picture;
    picture.contentType = "image/png";
    const QByteArray png = testsupport::encode(testsupport::twoColourImage(300, 200), "PNG");
    picture.body.assign(png.constData(), static_cast<std::size_t>(png.size()));
    // The picture is held back until server.release(), so it arrives after the body's load has
    // ended.
    picture.held = true;
    // The shared picture loader would keep the connection open past the server's end.
    picture.headers = {{"Connection", "close"}};
    server.setReply("/pic.png", picture);
    server.setReply("/article", page(R"(<body style="margin:0"><div style="height:100px"></div>)"
                                     R"(<img src="/pic.png" style="display:block"></body>)"));
    launchAt(375);
    auto vc = openLoaded();
    // Before the picture arrives, only the 100-point div counts.
    EXPECT_EQ(vc->myWkWeb()->frame().height(), 100);
    server.release();
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return vc->myWkWeb()->scrollView()->contentSize().height > 100; }, 20));
    settle();
    // The 100-point div plus the picture's 200 rows: 300.
    EXPECT_EQ(vc->myWkWeb()->frame().height(), 300);
    EXPECT_NEAR(vc->bottomUserView()->frame().y(), vc->myWkWeb()->frame().maxY() + 0.5, 1e-6);
}

// The screen on top: "" for the page itself.
std::string screenName(const std::shared_ptr<ui::ViewController>& top,
                       const std::shared_ptr<QRVArticleDetailsVC>& page) {
    if (top == page) {
        return "";
    }
    if (std::dynamic_pointer_cast<QRVArticleGratuityVC>(top)) {
        return "reward";
    }
    if (std::dynamic_pointer_cast<QRVRecommendOrderVC>(top)) {
        return "promotion";
    }
    return "another screen";
}

// Which screen each tap of the page opens; "" for none.
TEST_F(ArticleDetailsTest, TapRoutes) {
    using Target = std::function<std::shared_ptr<ui::View>(QRVArticleDetailsVC&)>;
    // Finds the toolbar button with that tag and no title, so the titled comment button is never
    // picked by a tag it shares.
    auto icon = [](int tag) -> Target {
        return [tag](QRVArticleDetailsVC& vc) {
            return testsupport::findView<ui::Button>(vc.bottomToolBar(), [&](const ui::Button& b) {
                return b.tag() == tag && b.currentTitle().empty();
            });
        };
    };
    auto related = [](int row) -> Target {
        return [row](QRVArticleDetailsVC& vc) {
            // Null when the row is not laid out; the ASSERT in the loop then stops the test.
            return vc.bottomTabView()->cellForRowAtIndexPath({0, row});
        };
    };
    struct Case {
        const char* name;
        Target target;
        std::string opens;
    };
    const Case cases[] = {
        {"top 打赏", [](auto& vc) { return vc.topThreeBtnView()->leftBtn(); }, "reward"},
        {"top 点赞", [](auto& vc) { return vc.topThreeBtnView()->midBtn(); }, ""},
        {"top 推荐", [](auto& vc) { return vc.topThreeBtnView()->rightBtn(); }, "promotion"},
        {"bottom 打赏", [](auto& vc) { return vc.bottomThreeBtnView()->leftBtn(); }, "reward"},
        {"bottom 点赞", [](auto& vc) { return vc.bottomThreeBtnView()->midBtn(); }, ""},
        {"bottom 推荐", [](auto& vc) { return vc.bottomThreeBtnView()->rightBtn(); }, "promotion"},
        {"top 关注", [](auto& vc) { return vc.topUserView()->followBtn(); }, ""},
        {"bottom 关注", [](auto& vc) { return vc.bottomUserView()->followBtn(); }, ""},
        {"title", [](auto& vc) { return vc.articleTitle(); }, ""},
        {"picture", [](auto& vc) { return vc.bottomImageView(); }, ""},
        {"related 0", related(0), ""},
        {"related 2", related(2), ""},
        {"写评论", [](auto& vc) { return vc.bottomToolBar()->articleCommentBtn(); }, ""},
        {"share", icon(0), ""},
        {"find", icon(1), ""},
        {"collection", icon(2), ""},
        {"friends", icon(3), ""},
    };
    launchAt(375);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a fresh page over the root and pops back to the root afterwards, so no
        // case sees another case's screen.
        auto vc = openLoaded();
        auto target = c.target(*vc);
        ASSERT_TRUE(target);
        reveal(vc, target);
        tap(target);
        EXPECT_EQ(screenName(homeNav()->topViewController(), vc), c.opens);
        homeNav()->popToRootViewControllerAnimated(false);
        settle();
    }
}

// Popped while its body still loads, the page goes at once and nothing reaches it later.
TEST_F(ArticleDetailsTest, APoppedPageIsReleasedWhileItsBodyLoads) {
    // A body held back 0.3 s keeps the page loading while it is popped.
    server.setReply("/article", page(kBody, 0.3));
    launchAt(375);
    std::weak_ptr<QRVArticleDetailsVC> weak;
    {
        auto vc = open();
        weak = vc;
        ASSERT_TRUE(vc->myWkWeb()->isLoading());
    }
    homeNav()->popViewControllerAnimated(false);
    settle();
    // Expired right after the pop, so nothing else kept the page alive.
    EXPECT_TRUE(weak.expired());
    // Runs the loop past the held-back reply, so a late delivery to the freed page happens inside
    // this test.
    foundation::RunLoop::main().runUntil([] { return false; }, 0.5);
    settle();
}

} // namespace
