/*
 * Tests the tab bar controller the app installs as the window's root at launch. It checks five
 * tabs in order with their titles, images and text styles, and a bar whose top line spans the
 * screen width. Ordinary tabs switch the selection, while the publish tab presents a fresh dimmed
 * overlay and leaves the selection alone. The publish tab is recognised by its controller, not by
 * its position. tabs() fetches the root controller anew on each call, and tapTab taps a bar button
 * by index.
 */
#include "platform/ui/controllers/TabBar.h"

#include "account/MineController.h"
#include "app/QRVTabBarController.h"
#include "feed/HomeController.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/views/Screen.h"
#include "publish/ReleaseController.h"
#include "shell/ShowTip.h"
#include "tests/support/AppFixture.h"

namespace {

class TabBarTest : public testsupport::AppFixture {
protected:
    std::shared_ptr<QRVTabBarController> tabs() {
        // Null when the window's root is not that controller type.
        return std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController());
    }
    // at() throws when index is past the last button.
    void tapTab(std::size_t index) { tap(tabs()->tabBar()->buttons().at(index)); }
};

TEST_F(TabBarTest, HasFiveStyledTabsInOrder) {
    launch();
    auto t = tabs();
    struct Tab {
        const char* title;
        const char* image;
        const char* selected;
    };
    const std::vector<Tab> expected = {
        {"首页", "button_home", "button_home_selected"},
        {"发现", "button_find", "button_find_selected"},
        {"发布", "button_release", "button_release_selected"},
        {"朋友圈", "button_friends", "button_friends_selected"},
        {"我的", "button_my", "button_my_selected"},
    };
    ASSERT_EQ(t->viewControllers().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        auto item = t->viewControllers()[i]->tabBarItem();
        EXPECT_EQ(item->title(), expected[i].title);
        ASSERT_TRUE(item->image());
        ASSERT_TRUE(item->selectedImage());
        EXPECT_EQ(item->image()->name(), expected[i].image);
        EXPECT_EQ(item->selectedImage()->name(), expected[i].selected);
        EXPECT_EQ(item->image()->renderingMode(), ui::ImageRenderingMode::AlwaysOriginal);
        EXPECT_EQ(item->selectedImage()->renderingMode(), ui::ImageRenderingMode::AlwaysOriginal);
        EXPECT_EQ(item->imageInsets(), (ui::EdgeInsets{-3, 0, 3, 0}));
        EXPECT_EQ(item->titlePositionAdjustment(), (ui::Offset{0, -4}));
        auto normal = item->titleTextAttributes(ui::ControlStateNormal);
        EXPECT_EQ(normal.foregroundColor, ui::Color::grey(136));
        EXPECT_EQ(normal.font, ui::Font::systemFont(11));
        auto selected = item->titleTextAttributes(ui::ControlStateSelected);
        EXPECT_EQ(selected.foregroundColor, ui::Color::rgb(0, 200, 232));
        // The selected state sets only a colour, leaving the font unset.
        EXPECT_FALSE(selected.font);
    }
    // The publish tab holds the rele() controller directly, while the home tab wraps home() in a
    // navigation controller.
    EXPECT_EQ(t->viewControllers()[2], t->rele());
    auto homeNav = std::dynamic_pointer_cast<ui::NavigationController>(t->viewControllers()[0]);
    ASSERT_TRUE(homeNav);
    EXPECT_EQ(homeNav->topViewController(), t->home());
    EXPECT_EQ(t->selectedIndex(), 0u);
}

TEST_F(TabBarTest, TabBarLookAndTopLineFollowTheScreenWidth) {
    for (double width : {375.0, 414.0}) {
        SCOPED_TRACE(width);
        // Rerunning TearDown and SetUp gives each width a fresh app, and the screen size is set
        // before launch so the bar is built at that width.
        TearDown();
        SetUp();
        ui::Screen::main().setSize({width, 736});
        launch();
        auto bar = tabs()->tabBar();
        EXPECT_TRUE(bar->clipsToBounds());
        EXPECT_EQ(bar->backgroundColor(), ui::Color::grey(248));
        auto line = tabs()->topLine();
        EXPECT_EQ(line->superview(), bar);
        EXPECT_EQ(line->frame(), (ui::Rect{0, 0, width, 0.5}));
        EXPECT_EQ(line->backgroundColor(), ui::Color::grey(221));
    }
}

TEST_F(TabBarTest, TabsOtherThanPublishSwitchNormally) {
    launch();
    // Tapping 4 twice checks that reselecting the current tab keeps it selected and presents
    // nothing; the run ends back on the first tab.
    for (std::size_t index : {1u, 3u, 4u, 4u, 0u}) {
        tapTab(index);
        EXPECT_EQ(tabs()->selectedIndex(), index);
        EXPECT_FALSE(tabs()->presentedViewController());
    }
}

TEST_F(TabBarTest, PublishPresentsAFreshOverlayAndKeepsTheSelection) {
    launch();
    // Selecting tab 3 first lets the checks show that the publish tap leaves the selection where
    // it was.
    tapTab(3);
    std::weak_ptr<ui::ViewController> first;
    for (int round = 0; round < 2; ++round) {
        tapTab(2);
        EXPECT_EQ(tabs()->selectedIndex(), 3u);
        auto overlay =
            std::dynamic_pointer_cast<ReleaseController>(tabs()->presentedViewController());
        ASSERT_TRUE(overlay);
        // Each tap builds a new overlay, distinct from the controller sitting in the tab and from
        // the previous round's overlay.
        EXPECT_NE(overlay, tabs()->rele());
        EXPECT_NE(overlay, first.lock());
        EXPECT_EQ(overlay->modalPresentationStyle(), ui::ModalPresentationStyle::OverFullScreen);
        EXPECT_TRUE(testsupport::isVisible(*tabs()->tabBar()));
        first = overlay;
        overlay->dismissViewController(true);
        // Only the weak pointer remains, so after dismissal and settle() an expired pointer shows
        // that nothing else keeps the overlay alive.
        overlay.reset();
        settle();
        EXPECT_FALSE(tabs()->presentedViewController());
        EXPECT_TRUE(first.expired());
    }
}

TEST_F(TabBarTest, PublishIsKnownByItsControllerWhereverItsTabIs) {
    launch();
    auto t = tabs();
    auto order = t->viewControllers();
    // Swapping moves the publish controller to index 4, so the tab now at 2 switches normally, and
    // tapping 4 presents the overlay while the selection stays at 2.
    std::swap(order[2], order[4]);
    t->setViewControllers(order);
    tapTab(2);
    EXPECT_EQ(t->selectedIndex(), 2u);
    EXPECT_FALSE(t->presentedViewController());
    tapTab(4);
    EXPECT_EQ(t->selectedIndex(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ReleaseController>(t->presentedViewController()));
}

TEST_F(TabBarTest, PublishOverlayIsDimmedWithAnInvisibleBar) {
    // Built on its own without launch: a 40% black backdrop, a navigation bar hidden through alpha
    // rather than translucency, and no controllers pushed.
    auto overlay = ReleaseController::create();
    EXPECT_EQ(overlay->view()->backgroundColor(), ui::Color::black().withAlpha(0.4));
    EXPECT_EQ(overlay->navigationBar()->alpha(), 0);
    EXPECT_FALSE(overlay->navigationBar()->isTranslucent());
    EXPECT_EQ(overlay->navigationBar()->subviews().front()->alpha(), 0);
    EXPECT_TRUE(overlay->viewControllers().empty());
}

} // namespace
