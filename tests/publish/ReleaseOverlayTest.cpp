#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/views/Screen.h"
#include "tests/publish/ReleaseOverlayFixture.h"

namespace {

using publishtest::ReleaseOverlayFixture;
using testsupport::isVisible;

class ReleaseOverlayTest : public ReleaseOverlayFixture {};

TEST_F(ReleaseOverlayTest, ShowsTheSheetOverTheDimmedTabBarWithTheBarInvisible) {
    launchAt(375);
    tapTab(3);
    auto overlay = openOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(tabs()->selectedIndex(), 3u);
    EXPECT_EQ(overlay->view()->backgroundColor(), ui::Color::black().withAlpha(0.4));
    EXPECT_EQ(overlay->view()->frame(), ui::Screen::main().bounds());
    EXPECT_TRUE(isVisible(*tabs()->tabBar())) << "the tab bar stays beneath, dimmed";
    EXPECT_TRUE(isVisible(*overlay->myViews()));
    EXPECT_EQ(overlay->myViews()->superview(), overlay->view());
    EXPECT_TRUE(overlay->viewControllers().empty());
    EXPECT_EQ(overlay->navigationBar()->alpha(), 0);
    EXPECT_EQ(overlay->navigationBar()->subviews().front()->alpha(), 0);
    EXPECT_EQ(overlay->models().fifth_iamge, "tab_release_service");
    EXPECT_EQ(overlay->myViews()->models().sixth_title, "写说说");
}

TEST_F(ReleaseOverlayTest, TouchesOutsideTheSheetReachNothing) {
    launchAt(375);
    tapTab(1);
    auto overlay = openOverlay();
    // The invisible bar, the dimmed middle, and the sheet's blank corner over the Home tab's
    // button.
    for (ui::Point point : {ui::Point{340, 40}, ui::Point{20, 40}, ui::Point{187, 250},
                            ui::Point{20, 650}, ui::Point{187, 355}}) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        tapAt(point);
        EXPECT_EQ(tabs()->presentedViewController(), overlay);
        EXPECT_EQ(tabs()->selectedIndex(), 1u);
        EXPECT_TRUE(overlay->viewControllers().empty());
        EXPECT_TRUE(isVisible(*overlay->myViews()));
    }
}

TEST_F(ReleaseOverlayTest, CloseDismissesWithoutPushingAndKeepsTheTab) {
    launchAt(375);
    tapTab(4);
    std::weak_ptr<ReleaseController> gone;
    {
        auto overlay = openOverlay();
        gone = overlay;
        tap(overlay->myViews()->closeBtn());
        EXPECT_TRUE(overlay->viewControllers().empty());
    }
    EXPECT_FALSE(tabs()->presentedViewController());
    EXPECT_TRUE(gone.expired()) << "a closed overlay is released";
    EXPECT_EQ(tabs()->selectedIndex(), 4u);
    EXPECT_TRUE(isVisible(*tabs()->tabBar()));
    snapshot("publish-closed");
}

} // namespace
