/*
 * These tests cover lazy view loading, parent and child links between controllers, lookup of the
 * nearest navigation and tab bar controllers, the title, and appearance callbacks. They use the
 * ControllerTest fixture. Each `recorder(name)` controller writes "name event" entries into the
 * shared `log`, so every expected vector fixes both which callbacks ran and their order. `show`
 * and `window` put a controller on screen, and `takeLog` reads the entries and clears them for the
 * next check.
 */
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controllers/TabBarController.h"
#include "tests/ui/ControllerTesting.h"

namespace {

using ui::ViewController;

using ViewControllerTest = ControllerTest;

// Nothing is logged before the first `view()` call, and the second call returns the same view
// without logging `loadView` again. So loading happens once, on demand, and sizes the view to 375
// x 667.
TEST_F(ViewControllerTest, LoadsItsViewOnFirstAccessOnly) {
    auto a = recorder("A");
    EXPECT_FALSE(a->isViewLoaded());
    EXPECT_TRUE(log.empty());

    auto view = a->view();
    EXPECT_TRUE(a->isViewLoaded());
    EXPECT_EQ(a->view(), view);
    EXPECT_EQ(log, (std::vector<std::string>{"A loadView", "A didLoad"}));
    EXPECT_EQ(view->viewController(), a);
    EXPECT_EQ(view->frame(), (Rect{0, 0, 375, 667}));
}

// A subclass supplies its own view in `loadView`. The check inside `viewDidLoad` proves `setView`
// has taken effect before `viewDidLoad` runs, and that `view()` there does not start a second
// load.
TEST_F(ViewControllerTest, ViewDidLoadSeesTheViewMadeByLoadView) {
    struct Custom : ViewController {
        std::shared_ptr<ui::View> made;
        bool loadedInDidLoad = false;
        void loadView() override {
            made = std::make_shared<ui::View>(Rect{0, 0, 10, 10});
            setView(made);
        }
        void viewDidLoad() override { loadedInDidLoad = isViewLoaded() && view() == made; }
    };
    auto c = std::make_shared<Custom>();
    EXPECT_EQ(c->view(), c->made);
    EXPECT_TRUE(c->loadedInDidLoad);
}

// Adding a child that already has a parent takes it out of the first parent's list, so a child is
// never listed under two parents. `removeFromParentViewController` clears both sides of the link.
TEST_F(ViewControllerTest, ChildrenKnowTheirParentAndMoveBetweenParents) {
    auto first = recorder("P");
    auto second = recorder("Q");
    auto child = recorder("C");
    first->addChildViewController(child);
    EXPECT_EQ(child->parentViewController(), first);

    second->addChildViewController(child);
    EXPECT_TRUE(first->childViewControllers().empty());
    EXPECT_EQ(second->childViewControllers(),
              (std::vector<std::shared_ptr<ViewController>>{child}));
    EXPECT_EQ(child->parentViewController(), second);

    child->removeFromParentViewController();
    EXPECT_EQ(child->parentViewController(), nullptr);
    EXPECT_TRUE(second->childViewControllers().empty());
}

// The parent is destroyed at the closing brace. The expected nullptr results require that the
// child's link neither keeps the parent alive nor points at freed memory.
TEST_F(ViewControllerTest, AParentThatGoesAwayLeavesNoDanglingParent) {
    auto child = recorder("C");
    {
        auto parent = recorder("P");
        parent->addChildViewController(child);
    }
    EXPECT_EQ(child->parentViewController(), nullptr);
    EXPECT_EQ(child->navigationController(), nullptr);
}

// The lookups walk up through parents. The screen is the navigation controller's root, and the
// navigation controller is a child of the tabs. Asking the navigation controller for its own
// navigation controller gives nullptr, so the search begins at the parent, not at the controller
// itself.
TEST_F(ViewControllerTest, FindsTheNearestNavigationAndTabBarControllers) {
    auto screen = recorder("S");
    auto navigation = std::make_shared<ui::NavigationController>(screen);
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->addChildViewController(navigation);

    EXPECT_EQ(screen->navigationController(), navigation);
    EXPECT_EQ(screen->tabBarController(), tabs);
    EXPECT_EQ(navigation->tabBarController(), tabs);
    EXPECT_EQ(navigation->navigationController(), nullptr);
    EXPECT_EQ(recorder("alone")->tabBarController(), nullptr);
}

TEST_F(ViewControllerTest, TitleIsTheNavigationItemsTitle) {
    auto a = recorder("A");
    a->setTitle("首页");
    EXPECT_EQ(a->navigationItem()->title(), "首页");
}

// Both children are added, but only the shown child's view is placed inside the parent's view, so
// the hidden child gets no appearance events. The parent's "will" comes before the child's, and
// every "will" comes before any "did".
TEST_F(ViewControllerTest, AppearanceReachesVisibleChildrenOnceAndInOrder) {
    auto parent = recorder("P");
    auto shownChild = recorder("C");
    auto hiddenChild = recorder("H");
    parent->addChildViewController(shownChild);
    parent->addChildViewController(hiddenChild);
    parent->view()->addSubview(shownChild->view());
    show(parent);
    // Shown again: already on screen, nothing happens.
    window->makeKeyAndVisible();
    EXPECT_TRUE(log.empty());

    // Clearing the root takes the whole tree off screen, and setting it again brings it back, each
    // with the same parent-then-child ordering.
    window->setRootViewController(nullptr);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"P willDisappear", "C willDisappear",
                                                   "P didDisappear", "C didDisappear"}));
    window->setRootViewController(parent);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"P willAppear", "C willAppear", "P didAppear",
                                                   "C didAppear"}));
}

} // namespace
