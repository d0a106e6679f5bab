/*
 * Checks the rolling banner at the top of the Home tab. It covers the two bundled pictures and
 * their timer, how hiding the banner moves the channel bar, and how JSON items become pages that
 * open a web screen. It also covers the fallback pictures used when no item is usable, and shows
 * that a covered banner stops marking the window for redraw. Most cases use the Home controller
 * held by the tab bar. The data cases push a second HomeController whose banner starts empty, so
 * loadBannerImage is the first to fill it.
 */
#include "feed/HomeController.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/Window.h"
#include "publish/QRVReleaseSayVC.h"
#include "publish/QRVShareOrReleView.h"
#include "publish/ReleaseController.h"
#include "shell/QRVWebController.h"
#include "shell/ScaledPoints.h"
#include "tests/feed/FeedFixture.h"

#include <QColor>
#include <gmock/gmock.h>

namespace {

using feedtest::frameInWindow;
using json = nlohmann::ordered_json;

class HomeBannerTest : public feedtest::FeedFixture {
protected:
    std::shared_ptr<HomeController> home() { return tabs()->home(); }

    // A picture's name, or the address a page loads.
    static std::string itemText(const LMBannerItem& item) {
        // An item holds a picture or an address. A null picture reads "null" and any other
        // alternative reads "other", so a mismatch shows in the failure output.
        if (const auto* picture = std::get_if<std::shared_ptr<ui::Image>>(&item)) {
            return *picture ? (*picture)->name() : "null";
        }
        if (const auto* url = std::get_if<std::string>(&item)) {
            return *url;
        }
        return "other";
    }
    std::vector<std::string> pictures(HomeController& screen) {
        std::vector<std::string> texts;
        for (const auto& item : screen.rollingBanner()->rollingImages()) {
            texts.push_back(itemText(item));
        }
        return texts;
    }
    int shownPage(HomeController& screen) {
        auto pages = screen.rollingBanner()->viewControllers();
        // The page shown is the banner's first child controller. The result is -1 when there is
        // none or it is not an LMBannerVC.
        auto page = pages.empty() ? nullptr : std::dynamic_pointer_cast<LMBannerVC>(pages[0]);
        return page ? page->index() : -1;
    }
    // A Home screen pushed on the Home tab whose banner was hidden before its view loaded, so its
    // banner has no pictures yet.
    std::shared_ptr<HomeController> emptyBannerHome() {
        auto screen = std::make_shared<HomeController>();
        screen->rollingBanner()->view()->setHidden(true);
        // Pushing without animation and settling loads and lays out the screen before the caller
        // feeds it data.
        navAt(kHomeTab)->pushViewController(screen, false);
        settle();
        return screen;
    }
};

// The first frame after launch shows the Home tab: the first banner picture, the channel strip and
// the first list under its grey gap.
TEST_F(HomeBannerTest, TheLaunchFrameShowsTheHomeTab) {
    launch();
    // Rendered at scale 1, so pixel coordinates equal points.
    QImage frame = render::Renderer().render(*window(), 1);
    auto colourAt = [&](double x, double y) {
        QColor c = frame.pixelColor(static_cast<int>(x), static_cast<int>(y));
        return ui::Color::rgb(c.red(), c.green(), c.blue());
    };
    // The banner starts at 64 and is sp(199) high, so the channel strip begins right under it.
    const double strip = 64 + sp(199);
    // A point inside the banner shows the first picture's colour.
    EXPECT_EQ(colourAt(10, 74), ui::Color::rgb(0, 200, 232));
    EXPECT_EQ(colourAt(370, strip + 5), ui::Color::white());
    // Sampling sp(7) below the strip's sp(112) hits the grey gap; 5 points past sp(15) below the
    // strip hits the white list.
    EXPECT_EQ(colourAt(370, strip + sp(112) + sp(7)), ui::Color::grey(238));
    EXPECT_EQ(colourAt(370, strip + sp(112) + sp(15) + 5), ui::Color::white());
}

TEST_F(HomeBannerTest, TheBannerRollsTheTwoBundlePicturesAboveTheChannels) {
    launch();
    auto screen = home();
    auto banner = screen->rollingBanner();
    EXPECT_THAT(pictures(*screen), testing::ElementsAre("banner_a", "banner_b"));
    // The interval is in seconds: each settle(5) below turns one page, and with two pages the
    // second turn wraps back to 0.
    EXPECT_EQ(banner->rollingInterval(), 5);
    EXPECT_EQ(banner->view()->backgroundColor(), ui::Color::white());
    EXPECT_EQ(banner->placeHolderImage(), nullptr);
    EXPECT_EQ(banner->view()->superview(), screen->homeScrollView());
    // The banner's view sits in the page's scroll view, but its controller is not a child
    // controller.
    EXPECT_TRUE(banner->parentViewController() == nullptr);
    EXPECT_EQ(frameInWindow(*banner->view()), (ui::Rect{0, 64, 375, sp(199)}));
    EXPECT_EQ(frameInWindow(*screen->btnView()).y(), 64 + sp(199));

    EXPECT_EQ(shownPage(*screen), 0);
    settle(5);
    EXPECT_EQ(shownPage(*screen), 1);
    settle(5);
    EXPECT_EQ(shownPage(*screen), 0);

    // The bundle banner's pages answer taps with nothing.
    tap(banner->view());
    // The top controller is unchanged, so the tap pushed nothing.
    EXPECT_EQ(navAt(kHomeTab)->topViewController(), screen);
}

// Each report of the banner's hidden flag places the bar anew, so hiding and showing it again and
// again always leaves one placement.
TEST_F(HomeBannerTest, HidingTheBannerMovesTheChannelsToThePageTop) {
    launch();
    auto screen = home();
    auto page = screen->homeScrollView();
    auto banner = screen->rollingBanner()->view();
    // The bar's content height without the banner. With the banner shown, sp(199) is added.
    const double barHeight = sp(112) + 667 - 113 - sp(38);
    // Three rounds show that repeated toggles never stack offsets: the bar is always at 0 or at
    // sp(199).
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        banner->setHidden(true);
        settle();
        EXPECT_EQ(screen->btnView()->frame().y(), 0);
        EXPECT_NEAR(page->contentSize().height, barHeight, 1e-6);
        banner->setHidden(false);
        settle();
        EXPECT_EQ(screen->btnView()->frame().y(), sp(199));
        EXPECT_EQ(banner->frame(), (ui::Rect{0, 0, 375, sp(199)}));
        EXPECT_NEAR(page->contentSize().height, sp(199) + barHeight, 1e-6);
    }
    EXPECT_THAT(pictures(*screen), testing::ElementsAre("banner_a", "banner_b"));
}

TEST_F(HomeBannerTest, DataFedPagesKeepWellFormedItemsAndOpenTheirAddresses) {
    launch();
    auto screen = emptyBannerHome();
    // The banner has no pages before data arrives.
    EXPECT_TRUE(screen->rollingBanner()->rollingImages().empty());
    const json items = json::parse(R"json([
        {"ImgPath": "http://127.0.0.1:9/a.png", "IsOpen": 1, "Url": "https://example.com/a"},
        {"ImgPath": "http://127.0.0.1:9/b.png", "IsOpen": 0, "Url": "https://example.com/b"},
        {"ImgPath": "not an address", "IsOpen": 1, "Url": "https://example.com/c"},
        "a text",
        {"ImgPath": "http://127.0.0.1:9/d.png"},
        {"ImgPath": "http://127.0.0.1:9/e.png", "IsOpen": 1, "Url": "javascript:alert(1)"},
        {"ImgPath": "http://127.0.0.1:9/f.png", "IsOpen": true, "Url": "http://example.com/f"},
        {"ImgPath": "http://127.0.0.1:9/g.png", "IsOpen": "1", "Url": "http://example.com/g"},
        {"IsOpen": 1, "Url": "http://example.com/h"},
        {"ImgPath": 7, "IsOpen": 0}
    ])json");
    // Five of the ten items stay, in order: a, b, d, f and g. The dropped items are the path that
    // is not an address, the bare string, the item whose Url uses the javascript scheme, the one
    // without ImgPath and the one whose ImgPath is a number. Missing IsOpen or Url does not drop
    // an item.
    screen->loadBannerImage(items);
    EXPECT_THAT(pictures(*screen),
                testing::ElementsAre("http://127.0.0.1:9/a.png", "http://127.0.0.1:9/b.png",
                                     "http://127.0.0.1:9/d.png", "http://127.0.0.1:9/f.png",
                                     "http://127.0.0.1:9/g.png"));

    // Shown, the banner keeps its data-fed pages and its first page opens its address.
    screen->rollingBanner()->view()->setHidden(false);
    settle();
    EXPECT_EQ(pictures(*screen).size(), 5u);
    // The tap lands on page 0, item a, whose IsOpen of 1 makes it push a web screen with its Url.
    tap(screen->rollingBanner()->view());
    auto web = std::dynamic_pointer_cast<QRVWebController>(navAt(kHomeTab)->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlStr(), "https://example.com/a");
    navAt(kHomeTab)->popViewControllerAnimated(false);
    settle();

    struct Tap {
        int index;
        const char* opens;
    };
    // Indices refer to the kept list. Index 1 (b, IsOpen 0) opens nothing, and 2 (d, no IsOpen)
    // opens nothing. Index 3 (f, IsOpen true) opens its Url. Index 4 (g, IsOpen as the string "1")
    // opens nothing, and 5 and -1, outside the list, open nothing.
    const Tap taps[] = {{1, nullptr}, {2, nullptr}, {3, "http://example.com/f"},
                        {4, nullptr}, {5, nullptr}, {-1, nullptr}};
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.index);
        // Calling the handler directly reaches pages the banner is not showing.
        screen->rollingBanner()->bannerTapHandler()(t.index);
        settle();
        auto top = navAt(kHomeTab)->topViewController();
        if (!t.opens) {
            EXPECT_EQ(top, screen);
            continue;
        }
        auto opened = std::dynamic_pointer_cast<QRVWebController>(top);
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->urlStr(), t.opens);
        navAt(kHomeTab)->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(HomeBannerTest, DataWithoutAUsableItemRollsTheFallbackPictures) {
    // An empty array, an array with no usable item, and an object instead of an array.
    const json cases[] = {json::array(), json::parse(R"([{"ImgPath": "x"}, 3, null])"),
                          json::object()};
    for (const json& items : cases) {
        SCOPED_TRACE(items.dump());
        // Each case starts from a fresh launch.
        launchOn({375, 667});
        auto screen = emptyBannerHome();
        screen->loadBannerImage(items);
        auto shown = pictures(*screen);
        // Each case falls back to the same five pictures, all https addresses.
        ASSERT_EQ(shown.size(), 5u);
        for (const auto& url : shown) {
            EXPECT_TRUE(url.starts_with("https://")) << url;
        }
        // Fallback pages open nothing when tapped.
        screen->rollingBanner()->bannerTapHandler()(0);
        settle();
        EXPECT_EQ(navAt(kHomeTab)->topViewController(), screen);
    }
}

TEST_F(HomeBannerTest, DataAfterTheBundlePicturesChangesNothing) {
    launch();
    // Once the bundle pictures are in place, later data is ignored, and a tap still opens nothing.
    home()->loadBannerImage(json::parse(
        R"([{"ImgPath": "http://127.0.0.1:9/a.png", "IsOpen": 1, "Url": "http://x.cn"}])"));
    EXPECT_THAT(pictures(*home()), testing::ElementsAre("banner_a", "banner_b"));
    tap(home()->rollingBanner()->view());
    EXPECT_EQ(navAt(kHomeTab)->topViewController(), home());
}

// The banner's page turns mark the window while Home shows; once a screen covers Home, pushed or
// presented over the tabs, and its transition has ended, the window marks nothing however long the
// banner's timer runs.
TEST_F(HomeBannerTest, ACoveredBannerAndAnIdleWindowMarkNothing) {
    struct Case {
        const char* name;
        std::function<void()> cover;
    };
    const Case cases[] = {
        {"a pushed screen",
         [&] {
             auto covering = std::make_shared<ui::ViewController>();
             covering->view()->setBackgroundColor(ui::Color::white());
             // An animated push; the settle(1) after cover() lets the transition end.
             navAt(kHomeTab)->pushViewController(covering, true);
         }},
        {"a publish screen on the overlay presented over the tabs",
         [&] {
             // Selecting tab 2 presents a ReleaseController over the tabs.
             selectTab(2);
             auto overlay =
                 std::dynamic_pointer_cast<ReleaseController>(tabs()->presentedViewController());
             // An ASSERT inside the lambda returns only from the lambda.
             ASSERT_TRUE(overlay);
             // Tapping the overlay's view tagged 116 must push a QRVReleaseSayVC.
             tap(overlay->myViews()->viewWithTag(116));
             ASSERT_TRUE(std::dynamic_pointer_cast<QRVReleaseSayVC>(overlay->topViewController()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launchOn({375, 667});
        // Taking the rects clears them. The 5.5 s that follow span one 5 s page turn, which must
        // mark something.
        window()->takeNeedsDisplayRects();
        settle(5.5);
        EXPECT_THAT(window()->needsDisplayRects(), testing::Not(testing::IsEmpty()));
        c.cover();
        settle(1);
        // Clearing after the cover has settled keeps the cover's own drawing out of the count.
        window()->takeNeedsDisplayRects();
        // 12 s spans two timer intervals.
        settle(12);
        EXPECT_THAT(window()->needsDisplayRects(), testing::IsEmpty());
    }
}

} // namespace
