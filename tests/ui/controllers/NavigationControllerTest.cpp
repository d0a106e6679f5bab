/*
 * Tests NavigationController and its NavigationBar in a 375 by 667 window. It covers the order of
 * appearance calls on push, pop, pop to root and setViewControllers, animated transitions run on
 * the clock, and the release of popped controllers. It also covers where content sits under
 * translucent, opaque and hidden bars, views added to the bar, the back button and bar button
 * items, the interactive swipe back and the delegate's show hooks. The tests read the fixture's
 * log, which holds entries such as "A didLoad", and takeLog() empties it between steps.
 */
#include "platform/ui/controllers/NavigationController.h"

#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationControllerDelegate.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/text/SearchBar.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "tests/ui/ControllerTesting.h"

#include <algorithm>

namespace {

using ui::NavigationBar;
using ui::NavigationController;
using Log = std::vector<std::string>;

// A navigation controller with root "A" as the window's root.
class NavigationTest : public ControllerTest {
protected:
    // Root "A" is titled "Root" and wrapped in the navigation controller, which show() puts on
    // screen.
    void SetUp() override {
        ControllerTest::SetUp();
        root = recorder("A");
        root->setTitle("Root");
        navigation = std::make_shared<NavigationController>(root);
        show(navigation);
    }
    std::shared_ptr<NavigationBar> bar() { return navigation->navigationBar(); }

    std::shared_ptr<Recorder> root;
    std::shared_ptr<NavigationController> navigation;
};

TEST_F(NavigationTest, TheRootIsShownUnderTheBarWhenTheWindowAppears) {
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(root->view()->superview(), navigation->view());
    EXPECT_TRUE(root->isAppeared());
    // The bar sits under the 20-point status bar, is 44 high and spans the full width, and it is
    // the last subview so it covers the content.
    EXPECT_EQ(bar()->frame(), (Rect{0, 20, 375, 44}));
    EXPECT_EQ(navigation->view()->subviews().back(), bar());
    EXPECT_EQ(bar()->titleLabel()->text(), "Root");
}

TEST_F(NavigationTest, PushAndPopCallAppearanceMethodsInOrder) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        auto b = recorder("B");
        navigation->pushViewController(b, animated);
        advance();
        // A's disappearance and B's appearance interleave: both will calls come before both did
        // calls.
        EXPECT_EQ(takeLog(), (Log{"B loadView", "B didLoad", "A willDisappear", "B willAppear",
                                  "A didDisappear", "B didAppear"}));
        EXPECT_EQ(navigation->popViewControllerAnimated(animated), b);
        advance();
        EXPECT_EQ(takeLog(),
                  (Log{"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}));
    }
}

TEST_F(NavigationTest, AnimatedPushSlidesInAndEndsWithTheDidCalls) {
    auto b = recorder("B");
    navigation->pushViewController(b, true);
    // The stack changes at once; the views move on the clock.
    EXPECT_EQ(navigation->topViewController(), b);
    // With animation only the load and will calls happen at once; the did calls wait for the slide
    // to end.
    EXPECT_EQ(takeLog(), (Log{"B loadView", "B didLoad", "A willDisappear", "B willAppear"}));
    // Half of the 0.3 s the test gives the slide: B is partway in from the right, and A has moved
    // left of its place.
    advance(0.15);
    double x = b->view()->frame().x();
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 375);
    EXPECT_LT(root->view()->frame().x(), 0);
    EXPECT_TRUE(log.empty());

    advance(0.15);
    // After 0.3 s in all, B rests at x 0 and A's view has left the hierarchy.
    EXPECT_EQ(b->view()->frame().x(), 0);
    EXPECT_EQ(root->view()->superview(), nullptr);
    EXPECT_EQ(takeLog(), (Log{"A didDisappear", "B didAppear"}));
}

TEST_F(NavigationTest, APushDuringATransitionFinishesTheRunningOneFirst) {
    auto b = recorder("B");
    auto c = recorder("C");
    navigation->pushViewController(b, true);
    navigation->pushViewController(c, true);
    // The second push completes the first at once, so B's did calls come before C loads, and then
    // it starts its own slide.
    EXPECT_EQ(takeLog(),
              (Log{"B loadView", "B didLoad", "A willDisappear", "B willAppear", "A didDisappear",
                   "B didAppear", "C loadView", "C didLoad", "B willDisappear", "C willAppear"}));
    advance();
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<ui::ViewController>>{root, b, c}));
    // B's view is removed once C covers it.
    EXPECT_EQ(b->view()->superview(), nullptr);
    EXPECT_EQ(c->view()->frame().x(), 0);
}

TEST_F(NavigationTest, PoppedControllersAreReleased) {
    std::weak_ptr<ui::ViewController> weakB;
    std::weak_ptr<ui::ViewController> weakC;
    {
        auto b = recorder("B");
        auto c = recorder("C");
        // The action captures b weakly, so the item b holds does not keep b alive.
        b->navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
            "Edit", ui::BarButtonItemStyle::Plain, [weak = std::weak_ptr(b)] { (void)weak; }));
        weakB = b;
        weakC = c;
        navigation->pushViewController(b, true);
        advance();
        navigation->pushViewController(c, true);
        advance();
    }
    // With the local pointers gone, only the stack holds b and c.
    navigation->popViewControllerAnimated(true);
    EXPECT_FALSE(weakC.expired()) << "kept until the transition ends";
    advance();
    EXPECT_TRUE(weakC.expired());

    // Popping to the root drops b, its last owner.
    navigation->popToRootViewControllerAnimated(true);
    advance();
    EXPECT_TRUE(weakB.expired());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(NavigationTest, PopToRootAndPopOnARootStack) {
    // On a stack holding only the root, pop returns nullptr and popToRoot returns an empty list,
    // and nothing changes.
    EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr);
    EXPECT_TRUE(navigation->popToRootViewControllerAnimated(true).empty());

    auto b = recorder("B");
    auto c = recorder("C");
    navigation->pushViewController(b, false);
    navigation->pushViewController(c, false);
    takeLog();
    // The popped list holds b and c in stack order; B, in the middle, gets no appearance calls.
    auto popped = navigation->popToRootViewControllerAnimated(false);
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ui::ViewController>>{b, c}));
    // Only the screens on show change their appearance.
    EXPECT_EQ(takeLog(), (Log{"C willDisappear", "A willAppear", "C didDisappear", "A didAppear"}));
}

TEST_F(NavigationTest, SetViewControllersShowsTheNewTop) {
    auto b = recorder("B");
    auto c = recorder("C");
    // The root is replaced entirely, so it loses its parent and its view leaves.
    navigation->setViewControllers({b, c}, false);
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<ui::ViewController>>{b, c}));
    EXPECT_EQ(root->parentViewController(), nullptr);
    EXPECT_EQ(c->view()->superview(), navigation->view());
    EXPECT_EQ(root->view()->superview(), nullptr);
    EXPECT_TRUE(c->isAppeared());
    // Only the top controller's view is loaded; b stays unloaded because it is not shown.
    EXPECT_FALSE(b->isViewLoaded());
    // The bar keeps one item for each stacked controller.
    EXPECT_EQ(bar()->items().size(), 2u);
}

TEST_F(NavigationTest, ContentStartsBelowAnOpaqueBarOnly) {
    struct Case {
        bool translucent;
        bool hidden;
        Rect frame;
    };
    // A translucent bar lets content run under it from y 0. An opaque bar pushes content down by
    // 20 + 44 = 64, leaving 667 − 64 = 603 of height, and a hidden bar takes no room even when
    // opaque.
    for (const Case& c :
         {Case{true, false, {0, 0, 375, 667}}, Case{false, false, {0, 64, 375, 603}},
          Case{false, true, {0, 0, 375, 667}}}) {
        SCOPED_TRACE(testing::Message() << c.translucent << c.hidden);
        bar()->setTranslucent(c.translucent);
        bar()->setHidden(c.hidden);
        auto pushed = recorder("B");
        navigation->pushViewController(pushed, true);
        advance();
        EXPECT_EQ(pushed->view()->frame(), c.frame);
        // A pop without animation plus a layout pass lets the root's frame be checked under the
        // same bar settings.
        navigation->popViewControllerAnimated(false);
        window->layoutIfNeeded();
        EXPECT_EQ(root->view()->frame(), c.frame);
    }
}

TEST_F(NavigationTest, BarBackgroundComesFirstAndCoversTheStatusBar) {
    auto background = bar()->subviews().front();
    EXPECT_EQ(background, bar()->backgroundView());
    // The background starts 20 above the bar and is 20 + 44 = 64 high, so it also covers the
    // status bar.
    EXPECT_EQ(background->frame(), (Rect{0, -20, 375, 64}));
    bar()->setBarTintColor(ui::Color::grey(85));
    EXPECT_EQ(background->backgroundColor(), ui::Color::grey(85));
    background->setAlpha(0);
    EXPECT_EQ(bar()->backgroundView()->alpha(), 0);
}

TEST_F(NavigationTest, TheHairlineIsTheFirstThinImageViewUnderTheBar) {
    auto hairline = findHairline(bar());
    ASSERT_NE(hairline, nullptr);
    // The hairline found is expected to be the bar's own shadowImageView.
    EXPECT_EQ(hairline, bar()->shadowImageView());
    EXPECT_LE(hairline->frame().height(), 1.0);
    // It sits at the bar's bottom edge, kHeight down.
    EXPECT_EQ(hairline->frame().y(), NavigationBar::kHeight);
    EXPECT_EQ(hairline->frame().width(), 375);
    ASSERT_NE(hairline->image(), nullptr);
}

TEST_F(NavigationTest, ViewsAddedToTheBarStayAcrossPushesAndPops) {
    auto logo = std::make_shared<ui::View>(Rect{0, 0, 102, 44});
    bar()->addSubview(logo);
    auto b = recorder("B");
    b->navigationItem()->setLeftBarButtonItem(
        std::make_shared<ui::BarButtonItem>("Close", ui::BarButtonItemStyle::Plain, [] {}));
    navigation->pushViewController(b, true);
    advance();
    // Views the program adds to the bar survive the bar's item changes on push and pop.
    EXPECT_EQ(logo->superview(), bar());
    // Added views stay above the bar's own content.
    EXPECT_EQ(bar()->subviews().back(), logo);
    navigation->popViewControllerAnimated(true);
    advance();
    EXPECT_EQ(logo->superview(), bar());
    EXPECT_EQ(bar()->subviews().back(), logo);
}

TEST_F(NavigationTest, BackButtonShowsThePreviousTitleOrTheIndicatorAndPops) {
    EXPECT_EQ(bar()->backButton(), nullptr) << "no back button on a root stack";
    auto b = recorder("B");
    navigation->pushViewController(b, false);
    auto back = bar()->backButton();
    ASSERT_NE(back, nullptr);
    // With no indicator image the back button shows the title of the controller below, "Root",
    // placed kItemMargin from the left.
    EXPECT_EQ(back->currentTitle(), "Root");
    EXPECT_EQ(back->frame().x(), NavigationBar::kItemMargin);

    // Setting an indicator image replaces the back button's title with that image.
    bar()->setBackIndicatorImage(ui::Image::withColor(ui::Color::black(), {12, 20}));
    ASSERT_NE(bar()->backButton(), nullptr);
    EXPECT_EQ(bar()->backButton()->currentTitle(), "");
    ASSERT_NE(bar()->backButton()->currentImage(), nullptr);

    // Firing its touch-up-inside action pops back to the root.
    bar()->backButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    advance();
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(NavigationTest, ASecondTapWhileTheScreensSlideIsDropped) {
    // A full-width button on the root screen whose tap pushes a fresh controller with animation.
    auto row = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    row->setFrame({0, 100, 375, 44});
    row->addTarget(
        [this](ui::Control&) { navigation->pushViewController(recorder("pushed"), true); },
        ui::ControlEventTouchUpInside);
    root->view()->addSubview(row);
    struct Case {
        bool back;
        double gap;
    };
    // Gaps of 0.02 to 0.1 s all fall inside the 0.3 s slide that the first tap starts, so the
    // second tap is expected to be dropped.
    const Case cases[] = {{false, 0.02}, {false, 0.05}, {false, 0.1},
                          {true, 0.02},  {true, 0.05},  {true, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.back ? "back " : "row ") + std::to_string(c.gap));
        // Each case starts from a resting stack: three deep for back-button taps, so one pop still
        // leaves something to pop, and root only for row taps.
        navigation->setViewControllers(
            c.back ? std::vector<std::shared_ptr<ui::ViewController>>{root, recorder("B"),
                                                                      recorder("C")}
                   : std::vector<std::shared_ptr<ui::ViewController>>{root});
        advance();
        auto target = c.back ? std::static_pointer_cast<ui::View>(bar()->backButton()) : row;
        ASSERT_NE(target, nullptr);
        // Taps go to the middle of the target, converted to window coordinates.
        Rect f = target->convertRectToView(target->bounds(), nullptr);
        const Point p{f.midX(), f.midY()};
        const std::size_t before = navigation->viewControllers().size();
        // One tap's worth of change: one pop or one push.
        const std::size_t after = c.back ? before - 1 : before + 1;
        for (int taps = 0; taps < 2; ++taps) {
            send(p, ui::TouchPhase::Began);
            send(p, ui::TouchPhase::Ended);
            advance(c.gap);
        }
        advance();
        EXPECT_EQ(navigation->viewControllers().size(), after);
        // Once the screens rest, taps go through again: on the back button, or on the row shown
        // again.
        if (!c.back) {
            // After a push the row is covered; popping at once shows it again.
            navigation->popViewControllerAnimated(false);
        }
        send(p, ui::TouchPhase::Began);
        send(p, ui::TouchPhase::Ended);
        advance();
        // A tap made while the screens rest goes through: the back button pops again to after − 1,
        // and the row pushes back up to after.
        EXPECT_EQ(navigation->viewControllers().size(), c.back ? after - 1 : after);
    }
}

TEST_F(NavigationTest, LeftItemsReplaceTheBackButtonLeftToRight) {
    auto b = recorder("B");
    int closes = 0;
    // An image item that counts its action calls.
    auto close =
        std::make_shared<ui::BarButtonItem>(ui::Image::withColor(ui::Color::black(), {20, 20}),
                                            ui::BarButtonItemStyle::Plain, [&closes] { ++closes; });
    auto more = std::make_shared<ui::BarButtonItem>("More", ui::BarButtonItemStyle::Plain, [] {});
    navigation->pushViewController(b, false);
    ASSERT_NE(bar()->backButton(), nullptr);

    // Two left items take the back button's place.
    b->navigationItem()->setLeftBarButtonItems({close, more});
    EXPECT_EQ(bar()->backButton(), nullptr);
    auto first = close->view();
    auto second = more->view();
    EXPECT_TRUE(first->isDescendantOfView(*bar()));
    EXPECT_EQ(first->frame().x(), NavigationBar::kItemMargin);
    // The items run left to right without overlapping.
    EXPECT_GE(second->frame().x(), first->frame().maxX());
    // Image items tint their template image with the bar's colour unless told otherwise.
    auto button = std::dynamic_pointer_cast<ui::Button>(first);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentImage()->renderingMode(), ui::ImageRenderingMode::AlwaysTemplate);
    // An item's own tint overrides the bar's colour on its button's image view.
    close->setTintColor(ui::Color::white());
    EXPECT_EQ(button->imageView()->tintColor(), ui::Color::white());

    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(closes, 1);

    // Clearing the left items brings the back button back and removes the old item views.
    b->navigationItem()->setLeftBarButtonItem(nullptr);
    EXPECT_NE(bar()->backButton(), nullptr);
    EXPECT_EQ(first->superview(), nullptr);
}

TEST_F(NavigationTest, RightItemsStartAtTheRightEdge) {
    // Items holding custom views keep those views' sizes.
    auto edge = std::make_shared<ui::BarButtonItem>(std::make_shared<ui::View>(Rect{0, 0, 30, 30}));
    auto next = std::make_shared<ui::BarButtonItem>(std::make_shared<ui::View>(Rect{0, 0, 40, 20}));
    root->navigationItem()->setRightBarButtonItems({edge, next});
    // The first right item stands 8 from the right edge, at x = 375 − 8 − 30 = 337, and is centred
    // in the 44-high bar, at y = (44 − 30) / 2 = 7.
    EXPECT_EQ(edge->view()->frame(), (Rect{375 - 8 - 30, 7, 30, 30}));
    // The next item stands to its left, 8 apart.
    EXPECT_EQ(next->view()->frame().maxX(), edge->view()->frame().x() - 8);
}

TEST_F(NavigationTest, TitleFollowsTheTopItemAndTheTextAttributes) {
    auto label = bar()->titleLabel();
    // The title label's defaults are bold 17-point black.
    EXPECT_EQ(label->font(), ui::Font::boldSystemFont(17));
    EXPECT_EQ(label->textColor(), ui::Color::black());
    // A nullopt font leaves the font unchanged while the colour changes.
    bar()->setTitleTextAttributes({ui::Color::white(), std::nullopt});
    EXPECT_EQ(label->textColor(), ui::Color::white());
    EXPECT_EQ(label->font(), ui::Font::boldSystemFont(17));

    root->setTitle("Changed");
    EXPECT_EQ(label->text(), "Changed");
    // The label is centred within half a point of 375 / 2 = 187.5.
    EXPECT_NEAR(label->frame().midX(), 375 / 2.0, 0.5);

    auto b = recorder("B");
    navigation->pushViewController(b, false);
    b->setTitle("Second");
    // The label follows the top controller, even when its title is set after the push.
    EXPECT_EQ(label->text(), "Second");
}

// Swipe back from the left edge.
class SwipeBackTest : public NavigationTest {
protected:
    // A gesture recognizer delegate that overrides nothing.
    struct Allow : ui::GestureRecognizerDelegate {};

    // Drags from x 4, at the left edge, to toX at y 300 in steps of step, then rests before
    // lifting.
    void swipe(double toX, double step = 40) {
        send({4, 300}, ui::TouchPhase::Began);
        for (double x = 4 + step; x < toX; x += step) {
            send({x, 300}, ui::TouchPhase::Moved);
        }
        send({toX, 300}, ui::TouchPhase::Moved);
        // Resting before lifting: no flick.
        rest(0.5);
        // A move at the same spot after the rest leaves the last motion still.
        send({toX, 300}, ui::TouchPhase::Moved);
        send({toX, 300}, ui::TouchPhase::Ended);
    }
};

TEST_F(SwipeBackTest, NeverBeginsOnARootStack) {
    auto allow = std::make_shared<Allow>();
    auto recognizer = navigation->interactivePopGestureRecognizer();
    int began = 0;
    recognizer->addTarget(
        [&began](ui::GestureRecognizer& r) { began += r.state() == ui::GestureState::Began; });
    for (bool withDelegate : {false, true}) {
        SCOPED_TRACE(withDelegate);
        // An empty weak_ptr leaves the recognizer without a delegate.
        recognizer->setDelegate(withDelegate ? std::weak_ptr<ui::GestureRecognizerDelegate>(allow)
                                             : std::weak_ptr<ui::GestureRecognizerDelegate>());
        swipe(300);
        advance();
        EXPECT_EQ(began, 0);
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        // The root stays in place, and an empty log means no appearance call went out.
        EXPECT_EQ(root->view()->frame().x(), 0);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(SwipeBackTest, FollowsTheFingerAndPopsPastHalfTheWidth) {
    std::weak_ptr<ui::ViewController> weakB;
    {
        auto b = recorder("B");
        weakB = b;
        // Once this block ends, the stack is b's only owner.
        navigation->pushViewController(b, false);
    }
    takeLog();
    auto bView = weakB.lock()->view();
    send({4, 300}, ui::TouchPhase::Began);
    send({44, 300}, ui::TouchPhase::Moved);
    send({104, 300}, ui::TouchPhase::Moved);
    // The top view follows the finger: 104 − 4 = 100.
    EXPECT_EQ(bView->frame().x(), 100);
    // Once the swipe begins, A's view is put back under B's and the will calls go out.
    EXPECT_EQ(root->view()->superview(), navigation->view());
    EXPECT_EQ(takeLog(), (Log{"B willDisappear", "A willAppear"}));

    // 254 − 4 = 250, which is past half of 375 (187.5).
    send({254, 300}, ui::TouchPhase::Moved);
    rest(0.5);
    send({254, 300}, ui::TouchPhase::Moved);
    send({254, 300}, ui::TouchPhase::Ended);
    advance();
    EXPECT_EQ(takeLog(), (Log{"B didDisappear", "A didAppear"}));
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(bView->superview(), nullptr);
    // Dropping the test's last reference to the view lets B go entirely.
    bView.reset();
    EXPECT_TRUE(weakB.expired());
}

TEST_F(SwipeBackTest, ASlowShortSwipeReturnsAndKeepsTheStack) {
    auto b = recorder("B");
    navigation->pushViewController(b, false);
    takeLog();
    // The swipe ends at 120, only 116 moved, which is short of 187.5, and the rest leaves no
    // speed.
    swipe(120);
    advance();
    EXPECT_EQ(navigation->topViewController(), b);
    EXPECT_EQ(b->view()->frame().x(), 0);
    EXPECT_EQ(root->view()->superview(), nullptr);
    // The cancelled pop reverses: each controller gets the opposite will call, then the did calls
    // put B back on top.
    EXPECT_EQ(takeLog(), (Log{"B willDisappear", "A willAppear", "A willDisappear", "B willAppear",
                              "B didAppear", "A didDisappear"}));
}

TEST_F(SwipeBackTest, AQuickFlickPops) {
    auto b = recorder("B");
    navigation->pushViewController(b, false);
    send({4, 300}, ui::TouchPhase::Began);
    send({60, 300}, ui::TouchPhase::Moved);
    send({120, 300}, ui::TouchPhase::Moved);
    // Only 116 points, short of half the width, but lifted straight after fast moves, so speed
    // alone pops.
    send({120, 300}, ui::TouchPhase::Ended);
    advance();
    EXPECT_EQ(navigation->topViewController(), root);
}

// Logs the will-show and did-show hooks into the test's log, by the controller's title.
class ShowLog : public ui::NavigationControllerDelegate {
public:
    // log_ refers to the fixture's log, so a ShowLog must not be called once that log is gone.
    explicit ShowLog(Log& log) : log_(log) {}
    void willShowViewController(NavigationController&, ui::ViewController& shown,
                                bool animated) override {
        // Titles are suffixed with " animated" when the transition animates, as in "willShow B
        // animated".
        log_.push_back("willShow " + shown.title() + (animated ? " animated" : ""));
    }
    void didShowViewController(NavigationController&, ui::ViewController& shown,
                               bool animated) override {
        log_.push_back("didShow " + shown.title() + (animated ? " animated" : ""));
    }

private:
    Log& log_;
};

TEST_F(NavigationTest, TheDelegateHearsEachControllerShown) {
    auto shows = std::make_shared<ShowLog>(log);
    navigation->setDelegate(shows);
    auto b = recorder("B");
    b->setTitle("B");
    takeLog();

    navigation->pushViewController(b, true);
    Log pushed = takeLog();
    ASSERT_FALSE(pushed.empty());
    EXPECT_EQ(pushed.front(), "B loadView");
    // willShow is sent during the push call; didShow does not come until the slide finishes.
    EXPECT_NE(std::find(pushed.begin(), pushed.end(), "willShow B animated"), pushed.end());
    EXPECT_EQ(std::find(pushed.begin(), pushed.end(), "didShow B animated"), pushed.end());
    advance();
    // didShow comes after the did appearance calls.
    EXPECT_EQ(takeLog(), (Log{"A didDisappear", "B didAppear", "didShow B animated"}));

    navigation->popViewControllerAnimated(false);
    // Without animation both hooks run inside the pop, one on each side of the appearance calls.
    EXPECT_EQ(takeLog(), (Log{"willShow Root", "B willDisappear", "A willAppear", "B didDisappear",
                              "A didAppear", "didShow Root"}));
}

TEST_F(NavigationTest, TheBarHidesAndShowsWithAnAnimation) {
    navigation->navigationBar()->setTranslucent(false);
    navigation->view()->layoutIfNeeded();
    // With an opaque bar the content starts at y 64 and is 603 high.
    EXPECT_EQ(root->view()->frame(), (Rect{0, 64, 375, 603}));

    // The hidden flag changes at once, while the frames move on the clock.
    navigation->setNavigationBarHidden(true, true);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    advance(NavigationController::kBarHideShowDuration / 2);
    EXPECT_GT(root->view()->frame().y(), 0);
    EXPECT_LT(root->view()->frame().y(), 64);
    EXPECT_LT(bar()->frame().y(), 20);
    // The bar slides up rather than vanishing, and it becomes hidden only at the end.
    EXPECT_FALSE(bar()->isHidden());
    advance();
    EXPECT_EQ(root->view()->frame(), (Rect{0, 0, 375, 667}));
    EXPECT_TRUE(bar()->isHidden());

    // Pushed controllers keep the hidden bar; showing it at once puts everything back.
    auto b = recorder("B");
    navigation->pushViewController(b, false);
    // b takes the full screen because the bar stays hidden.
    EXPECT_EQ(b->view()->frame(), (Rect{0, 0, 375, 667}));
    navigation->setNavigationBarHidden(false, false);
    EXPECT_FALSE(bar()->isHidden());
    // Showing the bar without animation restores its frame and b's opaque-bar frame at once.
    EXPECT_EQ(bar()->frame(), (Rect{0, 20, 375, 44}));
    EXPECT_EQ(b->view()->frame(), (Rect{0, 64, 375, 603}));
}

TEST_F(NavigationTest, ASearchBarSitsInTheTitleViewAndTakesTheKeyboard) {
    auto search = std::make_shared<ui::SearchBar>(Rect{0, 0, 300, ui::SearchBar::kHeight});
    search->setPlaceholder("Search");
    // The search bar becomes the root item's title view.
    root->navigationItem()->setTitleView(search);
    navigation->view()->layoutIfNeeded();
    EXPECT_TRUE(search->isDescendantOfView(*bar()));
    Rect inBar = search->convertRectToView(search->bounds(), bar().get());
    // It must fit within the bar's 375 width and keep its own height.
    EXPECT_GE(inBar.minX(), 0);
    EXPECT_LE(inBar.maxX(), 375);
    EXPECT_EQ(inBar.height(), ui::SearchBar::kHeight);
    // A tap on its field makes that field first responder.
    tap(*search->searchField());
    EXPECT_TRUE(search->searchField()->isFirstResponder());
}

} // namespace
