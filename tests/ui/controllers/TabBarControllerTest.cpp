/*
 * Tests the tab bar controller and its buttons. A fixture builds three tabs, the first a
 * navigation controller, and shows them. Tests then switch tabs by index or by tapping buttons and
 * check view swapping, lifecycle order and selection marks. Taps are routed through delegates that
 * veto, or that meddle with the tabs while they are asked. Further tests cover hiding the bar for
 * pushed screens that request it, keeping custom bar subviews on top, reselecting after the
 * selected child is removed, and how a TabBarButton derives title colors, fonts, image rendering
 * modes, tints and frames from its TabBarItem and the bar's tints.
 */
#include "platform/ui/controllers/TabBarController.h"

#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/views/Label.h"
#include "tests/ui/ControllerTesting.h"

#include <functional>

namespace {

using ui::TabBar;
using ui::TabBarController;
using Log = std::vector<std::string>;

// Vetoes the tab whose title is "Locked"; remembers what it was asked.
struct Gatekeeper : ui::TabBarControllerDelegate {
    // Records every candidate in call order, so tests can check the delegate was asked only for
    // taps, and only about the tapped tab.
    std::vector<ui::ViewController*> asked;
    bool shouldSelectViewController(TabBarController&, ui::ViewController& candidate) override {
        asked.push_back(&candidate);
        return candidate.tabBarItem()->title() != "Locked";
    }
};

// Three tabs: a navigation controller with root "A", then "B" and "C" (titled "Locked").
class TabsTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        home = recorder("A");
        navigation = std::make_shared<ui::NavigationController>(home);
        b = recorder("B");
        c = recorder("C");
        navigation->tabBarItem()->setTitle("Home");
        b->tabBarItem()->setTitle("Find");
        c->tabBarItem()->setTitle("Locked");
        tabs = std::make_shared<TabBarController>();
        for (const auto& child : {std::static_pointer_cast<ui::ViewController>(navigation),
                                  std::static_pointer_cast<ui::ViewController>(b),
                                  std::static_pointer_cast<ui::ViewController>(c)}) {
            tabs->addChildViewController(child);
        }
        show(tabs);
    }
    // at throws std::out_of_range for a missing index instead of reading past the end.
    std::shared_ptr<ui::TabBarButton> button(std::size_t i) {
        return tabs->tabBar()->buttons().at(i);
    }

    std::shared_ptr<Recorder> home, b, c;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<TabBarController> tabs;
};

TEST_F(TabsTest, StartsOnTheFirstTabAboveAClippedBar) {
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(tabs->selectedViewController(), navigation);
    EXPECT_TRUE(home->isAppeared());
    EXPECT_FALSE(b->isViewLoaded());
    // The selected content spans the full 375 by 667 while the bar sits over it, 49 tall at y 667
    // - 49 = 618. Three equal buttons are each 375 / 3 = 125 wide, and only the selected tab's
    // view is loaded.
    EXPECT_EQ(navigation->view()->frame(), (Rect{0, 0, 375, 667}));
    auto bar = tabs->tabBar();
    EXPECT_EQ(bar->frame(), (Rect{0, 618, 375, 49}));
    EXPECT_TRUE(bar->clipsToBounds());
    EXPECT_EQ(tabs->view()->subviews().back(), bar);
    ASSERT_EQ(bar->buttons().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(button(i)->frame(), (Rect{125.0 * static_cast<double>(i), 0, 125, 49}));
    }
    EXPECT_TRUE(button(0)->isSelected());
    EXPECT_FALSE(button(1)->isSelected());
}

TEST_F(TabsTest, SwitchingTabsSwapsViewsAndAppearance) {
    tabs->setSelectedIndex(1);
    // B's view loads lazily on its first selection. Both will-callbacks precede both
    // did-callbacks.
    EXPECT_EQ(takeLog(), (Log{"B loadView", "B didLoad", "A willDisappear", "B willAppear",
                              "A didDisappear", "B didAppear"}));
    EXPECT_EQ(navigation->view()->superview(), nullptr);
    EXPECT_EQ(b->view()->superview(), tabs->view());
    EXPECT_TRUE(button(1)->isSelected());
    EXPECT_FALSE(button(0)->isSelected());

    // Index 7 is past the three tabs, so the call is ignored: the selection stays at 1 and nothing
    // is logged.
    tabs->setSelectedIndex(7);
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_TRUE(log.empty());
}

TEST_F(TabsTest, TapsAskTheDelegateWhichMayVeto) {
    auto gatekeeper = std::make_shared<Gatekeeper>();
    tabs->setDelegate(gatekeeper);
    // Gatekeeper vetoes C because of its Locked title, so the selection and both button marks stay
    // on the first tab.
    tap(*button(2));
    EXPECT_EQ(gatekeeper->asked, (std::vector<ui::ViewController*>{c.get()}));
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_TRUE(button(0)->isSelected());
    EXPECT_FALSE(button(2)->isSelected());

    tap(*button(1));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    // Selecting in code does not ask.
    tabs->setSelectedIndex(2);
    // Only the two taps consulted the delegate; selecting by index even reaches the Locked tab.
    EXPECT_EQ(gatekeeper->asked.size(), 2u);
    EXPECT_EQ(tabs->selectedIndex(), 2u);
}

// Reorders the tabs or selects another one while it is asked, then allows the tap.
struct Meddler : ui::TabBarControllerDelegate {
    // Runs before the delegate returns true, so any change to the tabs happens while the tap is
    // still being decided.
    std::function<void(TabBarController&)> meddle;
    bool shouldSelectViewController(TabBarController& tabs, ui::ViewController&) override {
        meddle(tabs);
        return true;
    }
};

TEST_F(TabsTest, ATapSelectsTheTabItWasMadeOnWhateverTheDelegateDoesMeanwhile) {
    struct Case {
        const char* name;
        std::function<void(TabBarController&)> meddle;
        std::size_t selected;
    };
    // In the first case the delegate moves the selection to index 1 mid-tap, yet the tapped tab 2
    // ends up selected.
    const std::vector<Case> cases = {
        {"selects another tab", [](TabBarController& t) { t.setSelectedIndex(1); }, 2},
        {"moves the tapped tab to another place",
         [this](TabBarController& t) {
             // Captures this to reach the fixture's controllers.
             t.setViewControllers({navigation, c, b});
         },
         0},
    };
    // Each pass restores the original order and the first tab and installs a fresh Meddler, so one
    // case cannot leak into the next.
    for (const auto& [name, meddle, selected] : cases) {
        SCOPED_TRACE(name);
        tabs->setViewControllers({navigation, b, c});
        tabs->setSelectedIndex(0);
        auto meddler = std::make_shared<Meddler>();
        meddler->meddle = meddle;
        tabs->setDelegate(meddler);
        tap(*button(2));
        EXPECT_EQ(tabs->selectedIndex(), selected);
    }
}

TEST_F(TabsTest, ADelegateThatIsGoneAllowsEveryTab) {
    // The temporary shared_ptr is the Gatekeeper's only owner here. The test expects the Locked
    // tab to be selectable, so a delegate that no longer exists allows every tab.
    tabs->setDelegate(std::make_shared<Gatekeeper>());
    tap(*button(2));
    EXPECT_EQ(tabs->selectedIndex(), 2u);
}

TEST_F(TabsTest, BarHidesWhileAPushedScreenAsksAndContentReachesTheBottom) {
    auto pushed = recorder("P");
    pushed->setHidesBottomBarWhenPushed(true);
    // The bar hides as soon as the animated push starts. After the slide, the pushed view's bottom
    // in window coordinates reaches 667 instead of stopping at the bar's top, 618.
    navigation->pushViewController(pushed, true);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    advance();
    EXPECT_EQ(pushed->view()->convertRectToView(pushed->view()->bounds(), nullptr).maxY(), 667);

    // Another tab shows the bar; coming back hides it again.
    tabs->setSelectedIndex(1);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    tabs->setSelectedIndex(0);
    EXPECT_TRUE(tabs->tabBar()->isHidden());

    // Popping shows the bar at the start of the animation, and it stays shown once the pop
    // finishes.
    navigation->popViewControllerAnimated(true);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    advance();
    EXPECT_FALSE(tabs->tabBar()->isHidden());

    auto plain = recorder("Q");
    // A pushed screen that does not ask to hide the bar leaves it shown.
    navigation->pushViewController(plain, false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
}

TEST_F(TabsTest, ViewsAddedToTheBarStayAboveTheButtons) {
    // A half-point line on the bar. Adding tab D rebuilds the buttons, but the line must stay the
    // bar's last subview while four buttons share the width, 375 / 4 = 93.75 each.
    auto line = std::make_shared<ui::View>(Rect{0, 0, 375, 0.5});
    tabs->tabBar()->addSubview(line);
    auto d = recorder("D");
    tabs->addChildViewController(d);
    EXPECT_EQ(tabs->tabBar()->buttons().size(), 4u);
    EXPECT_EQ(tabs->tabBar()->subviews().back(), line);
    EXPECT_EQ(button(3)->frame().width(), 375 / 4.0);
}

TEST_F(TabsTest, RemovingTheSelectedChildSelectsAnother) {
    // Removing the selected first tab leaves B at index 0. B becomes selected, its view enters the
    // tab controller's view and appears, A disappears, and two buttons remain.
    navigation->removeFromParentViewController();
    EXPECT_EQ(tabs->selectedViewController(), b);
    EXPECT_EQ(b->view()->superview(), tabs->view());
    EXPECT_TRUE(b->isAppeared());
    EXPECT_FALSE(home->isAppeared());
    EXPECT_EQ(tabs->tabBar()->buttons().size(), 2u);
}

TEST(TabBarButtonTest, TitlesTakeTheirStatesAttributesAndSelectedFallsBackToTheNormalFont) {
    auto item = std::make_shared<ui::TabBarItem>();
    item->setTitle("首页");
    item->setTitleTextAttributes({ui::Color::grey(136), ui::Font::systemFont(11)},
                                 ui::ControlStateNormal);
    // The selected state sets a color but no font. The nullopt font falls back to the normal
    // state's 11-point system font, while the title text passes through unchanged.
    item->setTitleTextAttributes({ui::Color::rgb(0, 200, 232), std::nullopt},
                                 ui::ControlStateSelected);
    auto button = ui::TabBarButton::create(item);
    struct Case {
        bool selected;
        ui::Color color;
    };
    for (const Case& c :
         {Case{false, ui::Color::grey(136)}, Case{true, ui::Color::rgb(0, 200, 232)}}) {
        button->setSelected(c.selected);
        EXPECT_EQ(button->titleLabel()->textColor(), c.color);
        EXPECT_EQ(button->titleLabel()->font(), ui::Font::systemFont(11));
        EXPECT_EQ(button->titleLabel()->text(), "首页");
    }
    // Without attributes: the bar's tints and the default font.
    auto plain = ui::TabBarButton::create(std::make_shared<ui::TabBarItem>());
    // With no title attributes the tints apply, and the first argument is the selected tint. A
    // selected plain button shows rgb(1, 2, 3) in the default 10-point system font.
    plain->setTintColors(ui::Color::rgb(1, 2, 3), ui::Color::grey(146));
    plain->setSelected(true);
    EXPECT_EQ(plain->titleLabel()->textColor(), ui::Color::rgb(1, 2, 3));
    EXPECT_EQ(plain->titleLabel()->font(), ui::Font::systemFont(10));
}

TEST(TabBarButtonTest, OriginalImagesStayUntintedAndOthersAreTinted) {
    auto normal = ui::Image::withColor(ui::Color::grey(100), {24, 24});
    auto selected = ui::Image::withColor(ui::Color::grey(10), {24, 24});
    struct Case {
        ui::ImageRenderingMode given;
        ui::ImageRenderingMode shown;
    };
    // AlwaysOriginal images are shown as given. Automatic images are shown as templates so the
    // tint colors them.
    for (const Case& c :
         {Case{ui::ImageRenderingMode::AlwaysOriginal, ui::ImageRenderingMode::AlwaysOriginal},
          Case{ui::ImageRenderingMode::Automatic, ui::ImageRenderingMode::AlwaysTemplate}}) {
        auto item = std::make_shared<ui::TabBarItem>("T", normal->withRenderingMode(c.given),
                                                     selected->withRenderingMode(c.given));
        auto button = ui::TabBarButton::create(item);
        button->setTintColors(ui::Color::rgb(0, 0, 255), ui::Color::grey(146));
        for (bool isSelected : {false, true}) {
            button->setSelected(isSelected);
            auto shown = button->imageView()->image();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->renderingMode(), c.shown);
            // Pixel storage is compared by address. The shown image must share pixels with the
            // given one, differing only in rendering mode.
            EXPECT_EQ(&shown->pixels(), isSelected ? &selected->pixels() : &normal->pixels());
            // The image view's tint follows selection in both modes: blue when selected, grey 146
            // otherwise.
            EXPECT_EQ(button->imageView()->tintColor(),
                      isSelected ? ui::Color::rgb(0, 0, 255) : ui::Color::grey(146));
        }
    }
}

TEST(TabBarButtonTest, InsetsAndAdjustmentMoveImageAndTitle) {
    auto item = std::make_shared<ui::TabBarItem>(
        "Find", ui::Image::withColor(ui::Color::black(), {24, 24}), nullptr);
    auto button = ui::TabBarButton::create(item);
    button->setFrame({0, 0, 75, 49});
    ui::Rect image = button->imageView()->frame();
    ui::Rect title = button->titleLabel()->frame();
    // The image is centered horizontally: (75 - 24) / 2 = 25.5. Its top sits at kImageTop.
    EXPECT_EQ(image, (ui::Rect{25.5, ui::TabBarButton::kImageTop, 24, 24}));

    // Insets {-3, 0, 3, 0} move the image up 3 points at the same size, and the adjustment {0, -4}
    // moves the title up 4. The button lays itself out again after these item changes without
    // being given a new frame.
    item->setImageInsets({-3, 0, 3, 0});
    item->setTitlePositionAdjustment({0, -4});
    EXPECT_EQ(button->imageView()->frame(), image.offsetBy(0, -3));
    EXPECT_EQ(button->titleLabel()->frame(), title.offsetBy(0, -4));
}

} // namespace
