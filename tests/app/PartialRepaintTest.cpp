/*
 * Drives the launched app a frame at a time through banner paging, list scrolling, tab switches,
 * typing in search, an article's web page, the publish overlay and an alert. After each step,
 * PartialRepaint compares the window's partly repainted frames with a full render. A local
 * FixtureServer serves a fixed article page, and the environment tells the app its address.
 * Helpers turn taps, drags and typing into touch events and text input, each followed by frames,
 * while the string what names the current stage in failure messages.
 */
#include "tests/support/PartialRepaint.h"

#include "app/QRVTabBarController.h"
#include "feed/HomeController.h"
#include "feed/QRVArticleDetailsVC.h"
#include "feed/QRVSearchVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/AlertController.h"
#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/text/SearchBar.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Button.h"
#include "platform/web/WebView.h"
#include "publish/QRVReleaseSayVC.h"
#include "publish/QRVShareOrReleView.h"
#include "publish/ReleaseController.h"
#include "shell/widgets/QRVFourBtnToolBarView.h"
#include "shell/widgets/QRVNavRightBtnView.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/support/AppFixture.h"
#include "tests/support/FixtureServer.h"

#include <memory>
#include <optional>
#include <string>

namespace {

// One frame at 60 a second, the default step.
constexpr double kFrame = 1.0 / 60;

// A page longer than the screen, with headings, text, a table and coloured boxes.
const char* const kArticle = R"html(<body style="margin:8px">
<h1>城市生活</h1>
<p>今天的天气很好，我们去公园散步。The park was full of people and kites.</p>
<div style="background:#fc8;border:2px solid #c60;border-radius:6px;padding:8px">一个圆角的盒子</div>
<table border="1"><tr><td>早</td><td>午</td></tr><tr><td>晚</td><td>夜</td></tr></table>
<p style="height:900px;background:#8cf">长长的正文</p>
<p>结束</p></body>)html";

// The launched application driven a frame at a time: after every frame the window's frames at
// scales 1 and 2, painted again only where views marked, equal a full render.
class PartialRepaintTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        testsupport::FixtureServer::Reply page;
        page.contentType = "text/html; charset=utf-8";
        page.body = kArticle;
        // Serves the article page and points QRV_ARTICLE_PAGE_URL at it before the test launches,
        // so the article screen loads from the local server.
        server.setReply("/article", page);
        env.set("QRV_ARTICLE_PAGE_URL", server.url("/article"));
    }

    std::shared_ptr<QRVTabBarController> tabs() {
        return std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController());
    }
    std::shared_ptr<ui::NavigationController> nav(std::size_t tab) {
        return std::dynamic_pointer_cast<ui::NavigationController>(
            tabs()->viewControllers().at(tab));
    }

    // Runs the loop for `seconds` a frame at a time, or for long waits in steps of a quarter of a
    // second, checking after each step.
    void frames(double seconds, double step = kFrame) {
        // The 1e-9 slack keeps rounding in the running sum from adding a step: frames(0.6) at 1/60
        // runs 36 steps, and wait(4.75) at 0.25 runs 19. The first failing frame ends the loop, so
        // a mismatch is reported once rather than on every later frame.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            if (!frame(step)) {
                return;
            }
        }
    }
    void wait(double seconds) { frames(seconds, 0.25); }
    bool frame(double seconds = kFrame) {
        // settle advances the run loop by the given time before the repaint check, and a failing
        // check names the current stage.
        settle(seconds);
        auto result = repaint->check();
        EXPECT_TRUE(result) << "in " << what;
        return result;
    }
    void touch(ui::Point at, ui::TouchPhase phase) {
        // Touches are stamped with the run loop's current time, so gestures see the frame pacing.
        window()->sendTouch(at, phase, foundation::RunLoop::main().now());
    }
    // A finger down and up on the view's centre a frame later, then the screens it opens or closes
    // move in.
    void tapOn(const std::shared_ptr<ui::View>& view) {
        ASSERT_TRUE(view);
        const ui::Rect b = view->bounds();
        // The view's centre, converted out of its own coordinates with a null target view, is the
        // point sendTouch is given.
        const ui::Point at = view->convertPointToView({b.midX(), b.midY()}, nullptr);
        touch(at, ui::TouchPhase::Began);
        // One frame passes between down and up, then 0.6 s lets any push, pop or presentation
        // finish.
        frame();
        touch(at, ui::TouchPhase::Ended);
        frames(0.6);
    }
    // A finger moved from one point to another over `steps` frames, lifted, then the motion it
    // leaves runs out.
    void drag(ui::Point from, ui::Point to, int steps) {
        touch(from, ui::TouchPhase::Began);
        for (int i = 1; i <= steps; ++i) {
            frame();
            // Moves are spread evenly: dragging from y 600 to 380 in 8 steps moves 27.5 points a
            // frame.
            double f = static_cast<double>(i) / steps;
            touch({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f},
                  ui::TouchPhase::Moved);
        }
        touch(to, ui::TouchPhase::Ended);
        // Three seconds lets any motion left by the lift run out while the checks continue.
        frames(3);
    }
    // Types into a text input a character at a time, a frame after each.
    template <class Input> void type(Input& input, const std::vector<std::string>& characters) {
        for (const std::string& c : characters) {
            // A frame after each character checks the repaint that the edit causes.
            input.insertText(c);
            frame();
        }
    }

    testsupport::FixtureServer server;
    foundation::testing::ScopedEnv env;
    // Empty until the test builds it from the launched window.
    std::optional<testsupport::PartialRepaint> repaint;
    // What the application is doing, for the failures.
    std::string what;
};

TEST_F(PartialRepaintTest, EveryFrameOfAWalkThroughTheApplicationEqualsAFullRender) {
    launch();
    // The repaint checker needs the window, so it is built only after launch.
    repaint.emplace(*window());

    what = "the banner turning its page";
    // Runs in quarter-second steps, then checks the following 0.75 s frame by frame.
    wait(4.75);
    frames(0.75);

    what = "the Home list dragged up and flung";
    drag({200, 600}, {200, 380}, 8);
    frames(2);
    what = "the Home list dragged back down";
    drag({200, 380}, {200, 640}, 6);
    frames(2);

    what = "the tabs selected in turn";
    // Tab 2 is skipped because tapping it presents the publish overlay, which is walked later.
    for (std::size_t tab : {1, 3, 4, 0}) {
        tapOn(tabs()->tabBar()->buttons().at(tab));
    }

    what = "the search screen pushed, typed into and popped";
    auto home = std::dynamic_pointer_cast<HomeController>(nav(0)->viewControllers().front());
    tapOn(home->rightBtnView()->rightBtn());
    auto search = std::dynamic_pointer_cast<QRVSearchVC>(nav(0)->topViewController());
    ASSERT_TRUE(search);
    auto field = search->searchBar()->searchField();
    tapOn(field);
    ASSERT_TRUE(field->isFirstResponder());
    // Mixes Chinese and Latin characters, then deletes the last one.
    type(*field, {"咖", "啡", "a", "b", "c", "馆"});
    field->deleteBackward();
    frames(0.6);
    tapOn(search->leftReturnBtn()->view());
    ASSERT_EQ(nav(0)->topViewController(), home);

    what = "an article page pushed, its web page loaded and scrolled";
    // Row 2 of section 0 of the Home view's first table opens an article.
    tapOn(home->btnView()->tabArr().front()->cellForRowAtIndexPath({0, 2}));
    auto article = std::dynamic_pointer_cast<QRVArticleDetailsVC>(nav(0)->topViewController());
    ASSERT_TRUE(article);
    // Waits, with a limit of 20, until the web view has finished loading the served page before
    // scrolling it.
    ASSERT_TRUE(
        foundation::RunLoop::main().runUntil([&] { return !article->myWkWeb()->isLoading(); }, 20));
    frames(1);
    drag({200, 560}, {200, 200}, 10);
    frames(1.5);
    what = "the article page swiped back";
    // A drag that starts 3 points from the left edge swipes the article back to Home.
    drag({3, 300}, {300, 300}, 12);
    frames(0.5);
    ASSERT_EQ(nav(0)->topViewController(), home);
    // Drops the test's hold on the popped screen.
    article.reset();

    what = "the publish overlay presented";
    tapOn(tabs()->tabBar()->buttons().at(2));
    auto overlay = std::dynamic_pointer_cast<ReleaseController>(tabs()->presentedViewController());
    ASSERT_TRUE(overlay);
    what = "the banner under the publish menu";
    // Runs 5.5 s in quarter-second steps with the Home screen behind the overlay.
    wait(5.5);
    tapOn(overlay->myViews()->sayBtn());
    auto say = std::dynamic_pointer_cast<QRVReleaseSayVC>(overlay->topViewController());
    ASSERT_TRUE(say);
    what = "the banner under a publish screen";
    wait(5.5);
    what = "a say post typed";
    tapOn(say->contentTextView());
    // The typed text includes a newline, so a line break in the text view is repainted too.
    type(*say->contentTextView(), {"今", "天", "\n", "晴"});
    frames(0.6);
    tapOn(say->leftReturnBtn()->view());
    ASSERT_FALSE(tabs()->presentedViewController());
    overlay.reset();
    say.reset();

    what = "an alert shown and answered";
    // Passes an empty completion; the alert comes up as a presentation over the tab bar
    // controller.
    appDelegate()->didReceiveRemoteNotification({{"aps", {{"alert", "新的消息"}}}}, {});
    frames(0.6);
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(tabs()->presentedViewController());
    ASSERT_TRUE(alert);
    ASSERT_EQ(alert->buttons().size(), 1u);
    tapOn(alert->buttons().front());
    frames(0.6);
    EXPECT_FALSE(tabs()->presentedViewController());
}

} // namespace
