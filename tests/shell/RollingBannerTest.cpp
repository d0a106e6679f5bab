#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/images/ImageLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Screen.h"
#include "shell/widgets/LMBannerPool.h"
#include "shell/widgets/LMRollingBannerVC.h"
#include "tests/shell/WidgetGallery.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Snapshot.h"

#include <QColor>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using ui::Point;

std::vector<LMBannerItem> addresses(const std::vector<std::string>& urls) {
    return {urls.begin(), urls.end()};
}

// A banner of address items on screen in a launched application; its loading block writes each
// address it is asked for into `loads` and shows the placeholder it is handed.
class RollingBannerTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        launch();
        banner->setRemoteImageLoadingBlock([this](std::shared_ptr<ui::ImageView> view,
                                                  const std::string& url,
                                                  std::shared_ptr<ui::Image> placeHolder) {
            loads.push_back(url);
            view->setImage(std::move(placeHolder));
        });
        banner->view()->setFrame(kFrame);
        window()->addSubview(banner->view());
        banner->beginAppearanceTransition(true, false);
        banner->endAppearanceTransition();
        settle(0);
    }
    void TearDown() override {
        banner.reset();
        AppFixture::TearDown();
    }

    std::shared_ptr<LMBannerVC> shown() const {
        auto pages = banner->viewControllers();
        return pages.empty() ? nullptr : std::dynamic_pointer_cast<LMBannerVC>(pages.front());
    }
    std::string shownItem() const {
        auto page = shown();
        const auto* url = page ? std::get_if<std::string>(&page->image()) : nullptr;
        return url ? *url : "-";
    }
    int shownIndex() const { return shown() ? shown()->index() : -1; }
    int dot() const { return banner->pageControl()->currentPage(); }

    // A finger swipes the banner towards the next page (left) or back, and everything settles.
    void swipe(double towardsNext) {
        auto& loop = foundation::RunLoop::main();
        double y = kFrame.midY();
        double from = towardsNext > 0 ? 340 : 35;
        window()->sendTouch({from, y}, ui::TouchPhase::Began, loop.now());
        for (int i = 1; i <= 10; ++i) {
            loop.advance(1.0 / 60);
            window()->sendTouch({from - towardsNext * i / 10, y}, ui::TouchPhase::Moved,
                                loop.now());
        }
        loop.advance(0.2);
        window()->sendTouch({from - towardsNext, y}, ui::TouchPhase::Ended, loop.now());
        settle(1);
    }

    const ui::Rect kFrame{0, 64, 375, 180};
    std::shared_ptr<LMRollingBannerVC> banner = std::make_shared<LMRollingBannerVC>();
    std::vector<std::string> loads;
};

TEST(BannerPoolTest, HandsOutTheLeastRecentlyUsedPage) {
    struct Case {
        int size;
        int pages;
    };
    for (Case c : {Case{10, 5}, Case{5, 5}, Case{3, 3}}) {
        EXPECT_EQ(LMBannerPool::initWithSize(c.size)->banners().size(),
                  static_cast<std::size_t>(c.pages));
    }
    auto pool = LMBannerPool::init();
    ASSERT_EQ(pool->banners().size(), 5u);
    auto pages = pool->banners();
    EXPECT_EQ(pool->dequeueBannerExclude({}), pages[0]);
    EXPECT_EQ(pool->dequeueBannerExclude({pages[1], pages[2]}), pages[3]);
    EXPECT_EQ(pool->banners(), (std::vector{pages[1], pages[2], pages[4], pages[0], pages[3]}));

    // With every page excluded there is none, and the pool stays as it was.
    auto before = pool->banners();
    EXPECT_EQ(pool->dequeueBannerExclude({pages.begin(), pages.end()}), nullptr);
    EXPECT_EQ(pool->banners(), before);
    EXPECT_EQ(LMBannerPool::initWithSize(0)->dequeueBannerExclude({}), nullptr);
}

// The timer turns one page per interval, at the last item on to the first in either mode, and
// the dots follow.
TEST_F(RollingBannerTest, RollsOnePagePerInterval) {
    struct Case {
        const char* name;
        double interval; // 0: never set
        bool infinite;
        double readBack;
    };
    const std::vector<Case> cases = {
        {"never set", 0, true, 1},
        {"below a second", 0.5, true, 1},
        {"five seconds", 5, true, 5},
        {"finite", 2, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.interval > 0) {
            banner->setRollingInterval(c.interval);
        }
        banner->setInfiniteScrollEnabled(c.infinite);
        banner->setRollingImages(addresses({"a", "b", "c"}));
        settle(1);
        banner->startRolling();
        EXPECT_EQ(banner->rollingInterval(), c.readBack);
        ASSERT_EQ(shownItem(), "a");

        settle(c.readBack - 0.1);
        EXPECT_EQ(shownItem(), "a");
        std::vector<std::string> items;
        std::vector<int> dots;
        // Each check comes half a second after a turn, once its animation is over.
        for (int turn = 0; turn < 4; ++turn) {
            settle(turn == 0 ? 0.6 : c.readBack);
            items.push_back(shownItem());
            dots.push_back(dot());
        }
        EXPECT_EQ(items, (std::vector<std::string>{"b", "c", "a", "b"}));
        EXPECT_EQ(dots, (std::vector<int>{1, 2, 0, 1}));
        banner->stopRolling();
        EXPECT_EQ(banner->timer(), nullptr);
        settle(3 * c.readBack);
        EXPECT_EQ(shownItem(), "b");
    }
}

// A list that holds an address twice shows every entry in turn, by timer and by swipe, and the
// dots agree with the entry shown.
TEST_F(RollingBannerTest, RepeatedAddressesEachKeepTheirPlace) {
    banner->setRollingImages(addresses({"a", "b", "a", "c"}));
    banner->setRollingInterval(2);
    banner->startRolling();
    settle(0.5);
    std::vector<std::pair<std::string, int>> seen;
    for (int turn = 0; turn < 4; ++turn) {
        settle(2);
        seen.emplace_back(shownItem(), dot());
    }
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, int>>{{"b", 1}, {"a", 2}, {"c", 3}, {"a", 0}}));
    banner->stopRolling();
    settle(1);
    seen.clear();
    for (int turn = 0; turn < 4; ++turn) {
        swipe(250);
        seen.emplace_back(shownItem(), dot());
    }
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, int>>{{"b", 1}, {"a", 2}, {"c", 3}, {"a", 0}}));
}

// Swipes wrap around at the ends only in infinite mode.
TEST_F(RollingBannerTest, SwipesWrapOnlyWhenInfinite) {
    struct Case {
        const char* name;
        bool infinite;
        int startSwipes; // swipes forward before the checked one
        double move;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"back from the first, infinite", true, 0, -250, "c"},
        {"forward from the last, infinite", true, 2, 250, "a"},
        {"back from the first, finite", false, 0, -250, "a"},
        {"forward from the last, finite", false, 2, 250, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        banner->setInfiniteScrollEnabled(c.infinite);
        banner->setRollingImages(addresses({"a", "b", "c"}));
        settle(1);
        for (int i = 0; i < c.startSwipes; ++i) {
            swipe(250);
        }
        swipe(c.move);
        EXPECT_EQ(shownItem(), c.shown);
        if (c.infinite) {
            EXPECT_EQ(dot(), shownIndex());
        }
    }
}

// A swipe pauses the timer; when it settles, turned or gone back, the next turn comes one
// interval later. A timer firing while the finger is down is skipped.
TEST_F(RollingBannerTest, SwipesPauseAndResumeTheTimer) {
    auto& loop = foundation::RunLoop::main();
    for (double move : {60.0, 250.0}) {
        SCOPED_TRACE(move);
        banner->setRollingImages(addresses({"a", "b", "c"}));
        banner->setRollingInterval(3);
        banner->startRolling();
        settle(2);
        double y = kFrame.midY();
        window()->sendTouch({340, y}, ui::TouchPhase::Began, loop.now());
        for (int i = 1; i <= 10; ++i) {
            loop.advance(1.0 / 60);
            window()->sendTouch({340 - move * i / 10, y}, ui::TouchPhase::Moved, loop.now());
        }
        settle(5);
        EXPECT_EQ(shownItem(), "a");
        window()->sendTouch({340 - move, y}, ui::TouchPhase::Ended, loop.now());
        settle(1);
        std::string after = shownItem();
        EXPECT_EQ(after, move > 100 ? "b" : "a");
        settle(1.5);
        EXPECT_EQ(shownItem(), after);
        settle(2);
        EXPECT_NE(shownItem(), after);
        banner->stopRolling();
    }

    // Pausing and resuming without a timer does nothing.
    banner->pauseRolling();
    banner->resumeRolling();
    EXPECT_EQ(banner->timer(), nullptr);
}

// A tap reports the position of the page tapped, to a handler added after the pictures too.
TEST_F(RollingBannerTest, TapsReportThePosition) {
    banner->setRollingImages(addresses({"a", "b", "a", "c"}));
    settle(0);
    std::vector<int> taps;
    tap(banner->view());
    EXPECT_TRUE(taps.empty());
    banner->addBannerTapHandler([&](int index) { taps.push_back(index); });
    tap(banner->view());
    for (int i = 0; i < 3; ++i) {
        swipe(250);
        tap(banner->view());
    }
    swipe(-250);
    tap(banner->view());
    EXPECT_EQ(taps, (std::vector<int>{0, 1, 2, 3, 2}));
}

// What a page shows for each kind of item; the placeholder is set before the picture loads.
TEST_F(RollingBannerTest, PagesShowTheirItems) {
    auto placeHolder = ui::Image::withColor(ui::Color::grey(200));
    auto picture = ui::Image::withColor(ui::Color::rgb(0, 200, 232));
    banner->setPlaceHolderImage(placeHolder);
    std::vector<std::shared_ptr<ui::Image>> handed;
    banner->setRemoteImageLoadingBlock([&](std::shared_ptr<ui::ImageView> view, const std::string&,
                                           std::shared_ptr<ui::Image> image) {
        handed.push_back(image);
        view->setImage(image);
    });
    banner->setRollingImages({LMBannerItem{std::string("https://example.invalid/a.png")},
                              LMBannerItem{picture}, LMBannerItem{nlohmann::ordered_json(42)}});
    settle(0);
    ASSERT_FALSE(handed.empty());
    EXPECT_EQ(handed.front(), placeHolder);
    EXPECT_EQ(shown()->imageView()->image(), placeHolder);
    swipe(250);
    EXPECT_EQ(shown()->imageView()->image(), picture);
    swipe(250);
    EXPECT_EQ(shown()->imageView()->image(), placeHolder);

    // Without a loading block an address leaves the picture as it was.
    banner->setRemoteImageLoadingBlock({});
    auto page = shown();
    page->setImage(std::string("https://example.invalid/b.png"));
    EXPECT_EQ(page->imageView()->image(), placeHolder);
}

// The image loader shows the placeholder for an address it cannot load.
TEST_F(RollingBannerTest, LoadsThroughTheImageLoader) {
    auto placeHolder = ui::Image::withColor(ui::Color::grey(200));
    banner->setPlaceHolderImage(placeHolder);
    banner->setRemoteImageLoadingBlock([](std::shared_ptr<ui::ImageView> view,
                                          const std::string& url,
                                          std::shared_ptr<ui::Image> image) {
        images::ImageLoader::shared().setImage(std::move(view), url, std::move(image));
    });
    banner->setRollingImages(addresses({"file:///nowhere.png"}));
    settle(0);
    EXPECT_EQ(shown()->imageView()->image(), placeHolder);
}

// The timer holds the banner weakly: releasing the banner stops it.
TEST_F(RollingBannerTest, TimerIsReleasedWithTheBanner) {
    banner->setRollingImages(addresses({"a", "b"}));
    banner->startRolling();
    std::weak_ptr<foundation::Timer> timer = banner->timer();
    ASSERT_TRUE(timer.lock() && timer.lock()->isValid());
    std::weak_ptr<LMRollingBannerVC> weak = banner;
    banner->view()->removeFromSuperview();
    banner.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(timer.expired() || !timer.lock()->isValid());
    settle(3);
}

// Draws the banner's first picture with the dots over its bottom edge; with QRV_SNAPSHOT_DIR set,
// writes it there as banner.png.
TEST(RollingBannerGalleryTest, Renders) {
    ui::Size saved = ui::Screen::main().bounds().size;
    ui::Application::shared().resetForTesting();
    ui::Application::shared().setStatusBarHidden(true);
    auto window = testsupport::makeRollingBannerGallery();

    render::Renderer renderer;
    QImage image = renderer.render(*window, 2);
    EXPECT_EQ(image.pixelColor(2 * 60, 2 * 90).rgb(), QColor(0, 200, 232).rgb());
    // Three dots centred in the indicator's row, the current one white.
    double dotsLeft = (375 - ui::PageControl::sizeForNumberOfPages(3).width) / 2;
    double dotY = 180 - ui::PageControl::kHeight / 2;
    EXPECT_EQ(image.pixelColor(2 * (dotsLeft + ui::PageControl::kDotSize / 2), 2 * dotY).rgb(),
              QColor(255, 255, 255).rgb());

    testsupport::writeSnapshot(image, "banner.png");
    window.reset();
    ui::Screen::main().setSize(saved);
    ui::Application::shared().resetForTesting();
}

} // namespace
