#include "app/QRVTabBarController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/ImageView.h"
#include "shell/QRVWelcomeVC.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Snapshot.h"

#include <QColor>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using ui::Point;
using ui::Rect;

constexpr double W = 375;
constexpr double H = 667;
// The entry button on the third page, in screen points: 120 x 40, centred 60 right of the
// page's centre, its bottom 80 above the page's bottom.
const Rect kEntry{W / 2, H - 120, 120, 40};

// The welcome screen as the window's root in a launched application.
class WelcomeVCTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        launch();
        welcome =
            std::make_shared<QRVWelcomeVC>([] { return std::make_shared<QRVTabBarController>(); });
        window()->setRootViewController(welcome);
        settle(0);
    }
    void TearDown() override {
        welcome.reset();
        AppFixture::TearDown();
    }

    double offset() const { return welcome->welcomeView()->contentOffset().x; }
    int dot() const { return welcome->welcomePage()->currentPage(); }
    void send(Point at, ui::TouchPhase phase) {
        window()->sendTouch(at, phase, foundation::RunLoop::main().now());
    }

    // A finger moves `dx` sideways across the middle of the screen in ten frames, rests and
    // lifts; the dot and the offset of every frame are kept.
    void drag(double dx) {
        auto& loop = foundation::RunLoop::main();
        const Point from{dx < 0 ? 340.0 : 35.0, 300};
        dotsSeen.clear();
        offsetsSeen.clear();
        send(from, ui::TouchPhase::Began);
        for (int i = 1; i <= 10; ++i) {
            loop.advance(1.0 / 60);
            send({from.x + dx * i / 10, from.y}, ui::TouchPhase::Moved);
            dotsSeen.push_back(dot());
            offsetsSeen.push_back(offset());
        }
        loop.advance(0.2);
        send({from.x + dx, from.y}, ui::TouchPhase::Ended);
        settle(1);
    }
    // Wheel events a tenth of a second apart, to the scroll view under the middle of the screen
    // as the desktop window sends them, then a rest.
    void wheel(const std::vector<double>& deltas) {
        for (double dx : deltas) {
            for (auto v = window()->hitTest({W / 2, 300}); v; v = v->superview()) {
                auto scrollView = std::dynamic_pointer_cast<ui::ScrollView>(v);
                if (scrollView && scrollView->scrollByWheel({dx, 0})) {
                    break;
                }
            }
            foundation::RunLoop::main().advance(0.1);
        }
        settle(3);
    }
    void snapshot(const char* name) {
        if (std::getenv("QRV_SNAPSHOT_DIR")) {
            testsupport::writeSnapshot(render::Renderer().render(*window(), 2), name);
        }
    }

    std::shared_ptr<QRVWelcomeVC> welcome;
    std::vector<int> dotsSeen;
    std::vector<double> offsetsSeen;
};

TEST_F(WelcomeVCTest, LoadsFullScreenOnTheFirstPageWithTheStatusBarHidden) {
    auto& app = ui::Application::shared();
    EXPECT_TRUE(app.isStatusBarHidden());
    EXPECT_EQ(app.statusBarStyle(), ui::StatusBarStyle::LightContent);

    auto pager = welcome->welcomeView();
    EXPECT_EQ(pager->frame(), (Rect{0, 0, W, H}));
    EXPECT_EQ(pager->contentSize(), (ui::Size{3 * W, H}));
    EXPECT_TRUE(pager->isPagingEnabled());
    EXPECT_FALSE(pager->bounces());
    EXPECT_FALSE(pager->showsHorizontalScrollIndicator());
    EXPECT_FALSE(pager->canScroll(ui::Axis::Vertical));

    // The three pictures side by side from the content's top, then the entry button.
    const auto& subviews = pager->subviews();
    std::vector<std::shared_ptr<ui::ImageView>> pages;
    for (const auto& v : subviews) {
        if (auto page = std::dynamic_pointer_cast<ui::ImageView>(v)) {
            pages.push_back(page);
        }
    }
    ASSERT_EQ(pages.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pages[k]->frame(), (Rect{k * W, 0, W, H}));
        EXPECT_EQ(pages[k]->image(), ui::Image::named(std::to_string(k + 1)));
        EXPECT_TRUE(pages[k]->image());
    }
    auto entry = std::dynamic_pointer_cast<ui::Button>(subviews.back());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->frame(), kEntry.offsetBy(2 * W, 0));

    auto dots = welcome->welcomePage();
    EXPECT_EQ(dots->numberOfPages(), 3);
    EXPECT_EQ(dots->currentPage(), 0);
    EXPECT_FALSE(dots->isUserInteractionEnabled());
    EXPECT_EQ(dots->frame().height(), 20);
    EXPECT_DOUBLE_EQ(dots->frame().midX(), W / 2);
    EXPECT_EQ(dots->frame().maxY(), H - 40);
}

// Drags from page 1: the dot moves as the drag passes half a page, never before, and the
// pager neither bounces nor goes past its ends.
TEST_F(WelcomeVCTest, DragsTurnPagesAndTheDotsFollow) {
    struct Case {
        const char* name;
        int startPage;
        double dx;
        int endPage;
        // The content goes to within 20 points of half a page.
        bool nearHalf;
    };
    // The content follows the finger from its first step on, so it moves 9/10 of dx.
    const std::vector<Case> cases = {
        {"slightly less than half a page stays", 0, -200, 0, true},
        {"slightly more than half a page turns", 0, -220, 1, true},
        {"the second page to the third", 1, -250, 2, false},
        {"back from the third", 2, 250, 1, false},
        {"no bounce before the first", 0, 150, 0, false},
        {"no bounce past the third", 2, -150, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        welcome->welcomeView()->setContentOffset({c.startPage * W, 0});
        settle(0);
        ASSERT_EQ(dot(), c.startPage);
        drag(c.dx);
        EXPECT_EQ(offset(), c.endPage * W);
        EXPECT_EQ(dot(), c.endPage);
        for (std::size_t i = 0; i < offsetsSeen.size(); ++i) {
            // Within the content, the dot the nearest page of each frame.
            EXPECT_GE(offsetsSeen[i], 0);
            EXPECT_LE(offsetsSeen[i], 2 * W);
            EXPECT_EQ(dotsSeen[i], static_cast<int>(std::lround(offsetsSeen[i] / W)));
        }
        // The dot has moved before the finger lifts.
        EXPECT_EQ(dotsSeen.back(), c.endPage);
        if (c.nearHalf) {
            EXPECT_NEAR(std::abs(offsetsSeen.back() - c.startPage * W), W / 2, 20);
        }
    }
}

TEST_F(WelcomeVCTest, TheWheelTurnsPagesAndTheDotsFollow) {
    struct Step {
        std::vector<double> wheel;
        int page;
    };
    // Most of a page settles on the next one; a little settles back.
    const std::vector<Step> steps = {
        {{120, 120}, 1}, {{60}, 1},         {{120, 120, 60}, 2},
        {{120}, 2},      {{-120, -120}, 1}, {{-120, -120}, 0},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        wheel(steps[i].wheel);
        EXPECT_EQ(offset(), steps[i].page * W);
        EXPECT_EQ(dot(), steps[i].page);
    }
}

TEST_F(WelcomeVCTest, TheEntryOnTheThirdPagePresentsTheTabBar) {
    // Nothing on the first two pages, the dots or the third page outside the entry answers.
    std::vector<Point> misses = {{W / 2, 300}, {kEntry.midX(), kEntry.midY()}};
    for (int page = 0; page < 2; ++page) {
        for (Point at : misses) {
            tapAt(at);
        }
        drag(-250);
        ASSERT_EQ(dot(), page + 1);
    }
    tapAt({W / 2, H - 50});
    EXPECT_EQ(dot(), 2);
    for (Point at : {Point{100, 300}, Point{kEntry.minX() - 5, kEntry.midY()},
                     Point{kEntry.midX(), kEntry.minY() - 5}, Point{kEntry.maxX() + 5, 560}}) {
        tapAt(at);
    }
    EXPECT_FALSE(welcome->presentedViewController());
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
    snapshot("welcome-third.png");

    tapAt({kEntry.midX(), kEntry.midY()});
    auto tabBar =
        std::dynamic_pointer_cast<QRVTabBarController>(welcome->presentedViewController());
    ASSERT_TRUE(tabBar);
    EXPECT_TRUE(testsupport::isVisible(*tabBar->view()));
    EXPECT_EQ(tabBar->view()->frame(), (Rect{0, 0, W, H}));
    EXPECT_EQ(tabBar->viewControllers().size(), 5u);
    // The welcome screen stays beneath, out of view, and the status bar is back.
    EXPECT_EQ(window()->rootViewController(), welcome);
    EXPECT_FALSE(welcome->isAppeared());
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
    snapshot("welcome-entered.png");
}

// The first page as drawn: the picture over the whole screen, no status bar, the dots near the
// bottom with the current one grey 153.
TEST_F(WelcomeVCTest, Snapshot) {
    QImage image = render::Renderer().render(*window(), 2);
    ASSERT_EQ(image.size(), QSize(750, 1334));
    const QRgb accent = QColor(0, 200, 232).rgb();
    EXPECT_EQ(image.pixelColor(4, 4).rgb(), accent);
    EXPECT_EQ(image.pixelColor(746, 1330).rgb(), accent);
    auto dots = welcome->welcomePage();
    for (int page = 0; page < 3; ++page) {
        Rect r = dots->dotRect(page).offsetBy(dots->frame().minX(), dots->frame().minY());
        EXPECT_EQ(image.pixelColor(2 * r.midX(), 2 * r.midY()).rgb(),
                  page == 0 ? QColor(153, 153, 153).rgb() : QColor(255, 255, 255).rgb());
    }
    snapshot("welcome.png");
}

} // namespace
