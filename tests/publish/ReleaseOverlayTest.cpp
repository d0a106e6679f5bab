/*
 * Drives the Publish overlay from the tab bar. It is presented over the current tab with a
 * translucent black view and a transparent navigation bar. It ignores taps off its entries and
 * closes on its close button. Each entry pushes its publish screen, whose back button dismisses
 * the whole overlay. Strong references sit inside inner blocks, so weak pointers can show that a
 * dismissed overlay and its screen are freed.
 */
#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Screen.h"
#include "publish/QRVReleaseCommodityVC.h"
#include "publish/QRVReleaseMyDiscovererVC.h"
#include "publish/QRVReleaseRecommendVC.h"
#include "publish/QRVReleaseSayVC.h"
#include "publish/QRVReleaseStoreVC.h"
#include "tests/publish/ReleaseOverlayFixture.h"

#include <functional>

namespace {

using publishtest::ReleaseOverlayFixture;
using testsupport::isVisible;

class ReleaseOverlayTest : public ReleaseOverlayFixture {};

TEST_F(ReleaseOverlayTest, ShowsTheSheetOverTheDimmedTabBarWithTheBarInvisible) {
    launchAt(375);
    // Tab 3 is selected first, so the test can see that opening the overlay keeps the selection at
    // 3.
    tapTab(3);
    auto overlay = openOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(tabs()->selectedIndex(), 3u);
    // Black at 40% alpha dims the tab beneath while still letting it show.
    EXPECT_EQ(overlay->view()->backgroundColor(), ui::Color::black().withAlpha(0.4));
    EXPECT_EQ(overlay->view()->frame(), ui::Screen::main().bounds());
    EXPECT_TRUE(isVisible(*tabs()->tabBar())) << "the tab bar stays beneath, dimmed";
    EXPECT_TRUE(isVisible(*overlay->myViews()));
    EXPECT_EQ(overlay->myViews()->superview(), overlay->view());
    EXPECT_TRUE(overlay->viewControllers().empty());
    // The bar and its first subview are fully transparent while the menu shows; the entry test
    // below expects both at 1 once a screen is pushed.
    EXPECT_EQ(overlay->navigationBar()->alpha(), 0);
    EXPECT_EQ(overlay->navigationBar()->subviews().front()->alpha(), 0);
    // The fifth image and sixth title match entries 115 and 116 of the menu, checked on the
    // controller's model and the sheet's model separately.
    EXPECT_EQ(overlay->models().fifth_iamge, "tab_release_service");
    EXPECT_EQ(overlay->myViews()->models().sixth_title, "写说说");
}

// A tap anywhere off the sheet's entries does nothing: the menu stays, and the tab beneath
// neither changes nor takes the tap.
TEST_F(ReleaseOverlayTest, ATapOffTheEntriesLeavesTheMenuAndTheTabAsTheyAre) {
    // The invisible bar, the dimmed middle (over a part of the tab that opens a page when tapped)
    // and just above the sheet, then the sheet's blank corner over the Home tab's button.
    const ui::Point points[] = {{340, 40}, {20, 40}, {187, 250}, {187, 355}, {20, 650}};
    launchAt(375);
    tapTab(1);
    // Tab 1's stack is captured before the overlay opens, so any tap that reached the tab and
    // pushed a page would show as a change.
    auto tabNav = std::dynamic_pointer_cast<ui::NavigationController>(tabs()->viewControllers()[1]);
    ASSERT_TRUE(tabNav);
    const auto tabStack = tabNav->viewControllers();
    auto overlay = openOverlay();
    ASSERT_TRUE(overlay);
    for (ui::Point point : points) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        // The points are window coordinates, so each tap goes through normal hit-testing over the
        // overlay.
        tapAt(point);
        EXPECT_TRUE(tabs()->presentedViewController() == overlay) << "the menu stays";
        EXPECT_TRUE(isVisible(*overlay->myViews()));
        EXPECT_TRUE(overlay->viewControllers().empty());
        EXPECT_EQ(tabs()->selectedIndex(), 1u);
        EXPECT_EQ(tabNav->viewControllers(), tabStack);
    }
}

TEST_F(ReleaseOverlayTest, CloseDismissesWithoutPushingAndKeepsTheTab) {
    launchAt(375);
    tapTab(4);
    // The weak pointer outlives the block; once the block ends, only the app itself could still
    // keep the overlay alive.
    std::weak_ptr<ReleaseController> gone;
    {
        auto overlay = openOverlay();
        gone = overlay;
        tap(overlay->myViews()->closeBtn());
        // Closing must not push any screen on the overlay's own stack.
        EXPECT_TRUE(overlay->viewControllers().empty());
    }
    EXPECT_FALSE(tabs()->presentedViewController());
    EXPECT_TRUE(gone.expired()) << "a closed overlay is released";
    EXPECT_EQ(tabs()->selectedIndex(), 4u);
    EXPECT_TRUE(isVisible(*tabs()->tabBar()));
    snapshot("publish-closed");
}

TEST_F(ReleaseOverlayTest, EachEntryPushesItsScreenWhoseBackButtonClosesTheOverlay) {
    struct Route {
        int tag;
        const char* title;
        std::function<bool(const ui::ViewController&)> isExpected;
    };
    // A generic lambda takes a typed null pointer only to fix T, and returns a predicate that
    // tests a controller's dynamic type.
    auto is = []<class T>(T*) {
        return [](const ui::ViewController& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    };
    const std::vector<Route> routes = {
        {111, "发布头条文章", is(static_cast<QRVReleaseRecommendVC*>(nullptr))},
        {112, "我有发现", is(static_cast<QRVReleaseMyDiscovererVC*>(nullptr))},
        {113, "发布店铺和去处", is(static_cast<QRVReleaseStoreVC*>(nullptr))},
        {114, "发布商品", is(static_cast<QRVReleaseCommodityVC*>(nullptr))},
        {115, "发布服务", is(static_cast<QRVReleaseCommodityVC*>(nullptr))},
        {116, "写说说", is(static_cast<QRVReleaseSayVC*>(nullptr))},
    };
    launchAt(375);
    tapTab(1);
    for (const Route& route : routes) {
        SCOPED_TRACE(route.title);
        std::weak_ptr<ReleaseController> gone;
        {
            auto overlay = openOverlay();
            gone = overlay;
            // The entry is found through its tag, so this follows the tag routing rather than the
            // button's caption.
            tap(overlay->myViews()->viewWithTag(route.tag));
            // The sheet is hidden, not removed, while a screen is on the stack.
            EXPECT_TRUE(overlay->myViews()->isHidden());
            ASSERT_EQ(overlay->viewControllers().size(), 1u);
            // Each pushed screen is expected as an XQNavController, which provides leftReturnBtn.
            auto screen = std::dynamic_pointer_cast<XQNavController>(overlay->topViewController());
            ASSERT_TRUE(screen);
            EXPECT_TRUE(route.isExpected(*screen));
            EXPECT_EQ(screen->title(), route.title);
            // As the root of the overlay's stack, the screen offers no way back to the menu except
            // closing the overlay.
            EXPECT_TRUE(screen->isRootViewController()) << "no swipe back to the menu";

            auto bar = overlay->navigationBar();
            EXPECT_EQ(bar->alpha(), 1);
            EXPECT_EQ(bar->subviews().front()->alpha(), 1);
            EXPECT_TRUE(isVisible(*bar->titleLabel()));
            EXPECT_EQ(bar->titleLabel()->text(), route.title);
            auto back = screen->navigationItem()->leftBarButtonItem();
            // The left item must be the very object the screen holds as its return button.
            ASSERT_EQ(back, screen->leftReturnBtn());
            EXPECT_TRUE(isVisible(*back->view()));
            EXPECT_TRUE(isVisible(*tabs()->tabBar())) << "the tab bar stays beneath";
            if (route.tag == 113) {
                snapshot("publish-store-in-overlay");
            }
            // Going back from the pushed screen dismisses the whole overlay, not just the screen.
            tap(back->view());
        }
        // Each round ends with nothing presented and tab 1 still selected, so the next round opens
        // a fresh overlay from the same state.
        EXPECT_FALSE(tabs()->presentedViewController());
        EXPECT_TRUE(gone.expired()) << "the closed overlay and its screen are released";
        EXPECT_EQ(tabs()->selectedIndex(), 1u);
    }
}

} // namespace
