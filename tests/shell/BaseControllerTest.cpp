/*
 * Exercises the shell's base screen controller as the launched app shows it: launch brings up the
 * tab bar controller, and ProbeVC screens are pushed onto the home tab's navigation stack. The
 * tests check where a screen's main view sits between the bars and how the navigation bar is
 * styled. They check that each screen's bar views join the shared navigation bar and leave it with
 * their screen, and how back navigation by button and by edge swipe behaves. They also cover the
 * answers given to the pop gesture, and how keyboard notifications and taps that end editing reach
 * the screen. Steps that push, pop or animate are followed by settle before their results are
 * read.
 */
#include "app/QRVTabBarController.h"
#include "feed/HomeController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/gestures/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVNavRightBtnView.h"
#include "tests/support/AppFixture.h"

namespace {

// A pushed screen with a text input and a button, recording its hooks.
class ProbeVC : public XQNavController {
public:
    // A plain view that can become first responder and reports itself as text input, so the
    // keyboard shows for it without a real text control.
    struct Input : ui::View {
        bool canBecomeFirstResponder() const override { return true; }
        bool isTextInput() const override { return true; }
    };
    std::shared_ptr<Input> input = std::make_shared<Input>();
    std::shared_ptr<ui::TextField> field = std::make_shared<ui::TextField>();
    std::shared_ptr<ui::TextView> textView = std::make_shared<ui::TextView>();
    std::shared_ptr<ui::Button> button = std::make_shared<ui::Button>();
    int buttonTaps = 0;
    // Each keyboard-show hook call as (y, duration), and each hide call as its duration, in call
    // order.
    std::vector<std::pair<double, double>> shown;
    std::vector<double> hidden;

    // Overrides the base hooks so the tests can read the values the base controller passes on from
    // the keyboard notifications.
    void keyboardDisplayWithPointY(double y, double duration) override {
        shown.emplace_back(y, duration);
    }
    void keyboardDismissWithDuration(double duration) override { hidden.push_back(duration); }

protected:
    // The base viewDidLoad runs first so that mainView exists before subviews are added to it.
    void viewDidLoad() override {
        XQNavController::viewDidLoad();
        input->setFrame({20, 20, 200, 40});
        button->setFrame({20, 100, 120, 44});
        button->addTarget([this](ui::Control&) { ++buttonTaps; }, ui::ControlEventTouchUpInside);
        field->setFrame({20, 160, 300, 40});
        textView->setFrame({20, 220, 300, 100});
        mainView()->addSubview(input);
        mainView()->addSubview(button);
        mainView()->addSubview(field);
        mainView()->addSubview(textView);
    }
};

class BaseControllerTest : public testsupport::AppFixture {
protected:
    // The window's root is expected to be the tab bar controller; the cast gives null otherwise.
    std::shared_ptr<QRVTabBarController> tabs() {
        return std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController());
    }
    std::shared_ptr<ui::NavigationController> homeNav() {
        return std::dynamic_pointer_cast<ui::NavigationController>(tabs()->viewControllers()[0]);
    }
    // Pushes a fresh probe with animation and settles, so the transition has ended before the
    // caller reads frames.
    std::shared_ptr<ProbeVC> push() {
        auto vc = std::make_shared<ProbeVC>();
        homeNav()->pushViewController(vc, true);
        settle();
        return vc;
    }
    // A drag from the left edge across half the screen.
    void swipeBack() {
        auto w = window();
        double t = foundation::RunLoop::main().now();
        // Starts 2 sp from the left edge, where an edge pan can begin, then moves 25 sp every 0.02
        // s up to x 252 and lifts at 0.25 s.
        w->sendTouch({2, 300}, ui::TouchPhase::Began, t);
        for (int i = 1; i <= 10; ++i) {
            w->sendTouch({2.0 + 25 * i, 300}, ui::TouchPhase::Moved, t + 0.02 * i);
        }
        w->sendTouch({252, 300}, ui::TouchPhase::Ended, t + 0.25);
        settle();
    }
};

TEST_F(BaseControllerTest, TabRootEndsAboveTheTabBarAndPushedScreenReachesTheBottom) {
    launch();
    auto home = tabs()->home();
    ui::Rect homeFrame = home->mainView()->convertRectToView(home->mainView()->bounds(), nullptr);
    // The home screen's view ends at the tab bar's top and starts at 64, below the 20 sp status
    // bar and the 44 sp navigation bar.
    EXPECT_EQ(homeFrame.maxY(), tabs()->tabBar()->frame().y());
    EXPECT_EQ(homeFrame.y(), 64);

    auto vc = push();
    ui::Rect pushed = vc->mainView()->convertRectToView(vc->mainView()->bounds(), nullptr);
    EXPECT_EQ(pushed.y(), 64);
    // A pushed screen hides the tab bar, so its view reaches the 667 sp screen bottom.
    EXPECT_EQ(pushed.maxY(), 667);
    EXPECT_FALSE(testsupport::isVisible(*tabs()->tabBar()));
    EXPECT_EQ(vc->mainView()->backgroundColor(), ui::Color::grey(238));
}

TEST_F(BaseControllerTest, StylesTheNavigationBar) {
    launch();
    auto bar = homeNav()->navigationBar();
    EXPECT_EQ(bar->barTintColor(), ui::Color::grey(85));
    EXPECT_FALSE(bar->isTranslucent());
    EXPECT_EQ(bar->titleTextAttributes().foregroundColor, ui::Color::white());
    EXPECT_TRUE(bar->shadowImageView()->isHidden());
    EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
    EXPECT_TRUE(tabs()->home()->definesPresentationContext());
    EXPECT_FALSE(tabs()->home()->automaticallyAdjustsScrollViewInsets());
}

TEST_F(BaseControllerTest, BarViewsAreHiddenAndLeaveTheBarWithTheirScreen) {
    launch();
    auto home = tabs()->home();
    auto bar = homeNav()->navigationBar();
    EXPECT_EQ(home->baseLeftBtn()->superview(), bar);
    // Bar views are framed in the navigation bar's own coordinates and are 44 sp high; the right
    // view is flush with the 375 sp right edge.
    EXPECT_EQ(home->baseLeftBtn()->frame(), (ui::Rect{0, 0, sp(102), 44}));
    EXPECT_EQ(home->rightBtnView()->superview(), bar);
    EXPECT_EQ(home->rightBtnView()->frame(), (ui::Rect{375 - sp(126), 0, sp(126), 44}));
    // The number of bar subviews while only the root screen's views are there, for comparison once
    // the pushed screen is gone.
    std::size_t barViews = bar->subviews().size();

    // Only a weak reference outlives the block, so the test can tell when the popped screen has
    // been destroyed.
    std::weak_ptr<ProbeVC> weak;
    {
        auto vc = push();
        weak = vc;
        EXPECT_EQ(vc->baseLeftBtn()->superview(), bar);
        // A pushed screen's bar views are added to the bar but hidden, while the root's views stay
        // in the bar.
        EXPECT_TRUE(vc->baseLeftBtn()->isHidden());
        EXPECT_EQ(vc->rightBtnView()->superview(), bar);
        EXPECT_TRUE(vc->rightBtnView()->isHidden());
        EXPECT_EQ(vc->Nav_TitleLab()->superview(), bar);
        EXPECT_GT(bar->subviews().size(), barViews);
        EXPECT_EQ(home->baseLeftBtn()->superview(), bar);
    }
    weak.lock()->leftClick();
    settle();
    // After the pop the screen is freed and its bar views are gone, bringing the count back.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(bar->subviews().size(), barViews);
}

TEST_F(BaseControllerTest, LeftClickPopsOnTheNextTurn) {
    launch();
    auto vc = push();
    EXPECT_EQ(homeNav()->navigationItem()->leftBarButtonItem(), nullptr);
    EXPECT_EQ(vc->navigationItem()->leftBarButtonItem(), vc->leftReturnBtn());
    vc->leftClick();
    // leftClick does not pop at once; the pop happens when the loop runs, so the probe is still on
    // top here.
    EXPECT_EQ(homeNav()->topViewController(), vc);
    settle();
    EXPECT_EQ(homeNav()->topViewController(), tabs()->home());
    EXPECT_TRUE(testsupport::isVisible(*tabs()->tabBar()));
}

TEST_F(BaseControllerTest, SwipeBackBeginsOnlyAboveTheRoot) {
    launch();
    // With only the root on the stack the swipe must do nothing.
    swipeBack();
    EXPECT_EQ(homeNav()->viewControllers().size(), 1u);

    auto first = push();
    auto second = push();
    // Asked directly, the second screen lets the pop gesture begin because it is above the root.
    EXPECT_TRUE(
        second->gestureRecognizerShouldBegin(*homeNav()->interactivePopGestureRecognizer()));
    swipeBack();
    // The swipe pops one screen only, back to the first.
    EXPECT_EQ(homeNav()->topViewController(), first);
}

TEST_F(BaseControllerTest, PushedRootOfItsOwnStackNeverSwipesBack) {
    launch();
    auto vc = std::make_shared<ProbeVC>();
    auto nav = std::make_shared<ui::NavigationController>(vc);
    // The probe is the root of its own navigation controller, presented over the tabs, so there is
    // nothing below it to swipe back to.
    tabs()->presentViewController(nav, false);
    settle();
    EXPECT_TRUE(vc->isRootViewController());
    EXPECT_FALSE(vc->gestureRecognizerShouldBegin(*nav->interactivePopGestureRecognizer()));
}

TEST_F(BaseControllerTest, GestureRulesLetOtherEdgePansWait) {
    launch();
    auto vc = push();
    auto& pop = *homeNav()->interactivePopGestureRecognizer();
    ui::ScreenEdgePanGestureRecognizer edge;
    ui::PanGestureRecognizer pan;
    // True means the other recognizer waits for the pop gesture to fail; that holds for a
    // screen-edge pan only, while a plain pan may run at the same time as the pop.
    EXPECT_TRUE(vc->shouldBeRequiredToFailByGestureRecognizer(pop, edge));
    EXPECT_FALSE(vc->shouldBeRequiredToFailByGestureRecognizer(pop, pan));
    EXPECT_TRUE(vc->shouldRecognizeSimultaneouslyWithGestureRecognizer(pop, pan));
    // The probe is the pop gesture's delegate, which is why its answers above are the ones used.
    EXPECT_EQ(pop.delegate().get(), static_cast<ui::GestureRecognizerDelegate*>(vc.get()));
}

TEST_F(BaseControllerTest, TapClosesTheKeyboardAndTheButtonStillGetsIt) {
    launch();
    auto vc = push();
    ASSERT_TRUE(vc->input->becomeFirstResponder());
    settle();
    ASSERT_EQ(vc->shown.size(), 1u);
    // The show hook gets the top of the keyboard's end frame and the keyboard's animation
    // duration.
    EXPECT_EQ(vc->shown[0].first, ui::Keyboard::frame(true).y());
    EXPECT_EQ(vc->shown[0].second, ui::Keyboard::animationDuration);

    // The tap both ends editing and still reaches the button's action.
    tap(vc->button);
    EXPECT_EQ(vc->buttonTaps, 1);
    EXPECT_FALSE(vc->input->isFirstResponder());
    ASSERT_EQ(vc->hidden.size(), 1u);
    EXPECT_EQ(vc->hidden[0], ui::Keyboard::animationDuration);
}

// The screen's tap ends editing elsewhere, not in the view being edited: clicks there go on
// selecting as in any text box.
TEST_F(BaseControllerTest, DoubleAndTripleClicksInATextInputSelectAWordAndTheLine) {
    launch();
    auto vc = push();
    // One letter, a space and a 20-letter word, so the word spans characters 2 to 21 and the first
    // line is 22 long.
    vc->field->setText("a bbbbbbbbbbbbbbbbbbbb");
    vc->textView->setText("a bbbbbbbbbbbbbbbbbbbb\ncc");
    struct Case {
        const char* name;
        std::shared_ptr<ui::View> input;
        std::function<ui::TextRange()> selected;
    };
    const Case cases[] = {
        {"field", vc->field, [&] { return vc->field->selectedRange(); }},
        {"text view", vc->textView, [&] { return vc->textView->selectedRange(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Over the long word on the first line.
        const ui::Point at = c.input->convertPointToView({100, 18}, nullptr);
        double time = foundation::RunLoop::main().now();
        auto click = [&] {
            window()->sendTouch(at, ui::TouchPhase::Began, time);
            window()->sendTouch(at, ui::TouchPhase::Ended, time + 0.05);
            // Each click starts 0.15 s after the last, so the three come as one run of repeated
            // clicks.
            time += 0.15;
            settle(0);
        };
        click();
        EXPECT_TRUE(c.input->isFirstResponder());
        click();
        EXPECT_EQ(c.selected().location, 2u);
        EXPECT_EQ(c.selected().length, 20u) << "the word";
        click();
        EXPECT_EQ(c.selected().location, 0u);
        // For the text view the line's range stops before the newline and the second line.
        EXPECT_EQ(c.selected().length, 22u) << "the line";
        EXPECT_TRUE(c.input->isFirstResponder());
        tap(vc->button);
        EXPECT_FALSE(c.input->isFirstResponder()) << "a tap elsewhere ends editing";
    }
}

TEST_F(BaseControllerTest, KeyboardHooksReadTheNotification) {
    launch();
    auto vc = push();
    // The notifications are posted by hand with a frame top of 451 and their own durations, so the
    // hooks' values can only come from this user info.
    foundation::NotificationCenter::defaultCenter().post(
        ui::keyboardWillShowNotification, nullptr,
        {{"frameEnd", {{"x", 0}, {"y", 451}, {"width", 375}, {"height", 216}}}, {"duration", 0.4}});
    foundation::NotificationCenter::defaultCenter().post(ui::keyboardWillHideNotification, nullptr,
                                                         {{"duration", 0.3}});
    ASSERT_EQ(vc->shown.size(), 1u);
    EXPECT_EQ(vc->shown[0], (std::pair<double, double>{451, 0.4}));
    EXPECT_EQ(vc->hidden, std::vector<double>{0.3});
}

TEST(NavRightBtnViewTest, ThreeButtonsFillTheRow) {
    for (double width : {375.0, 414.0}) {
        SCOPED_TRACE(width);
        // This test has no fixture, so it sets the screen width itself and puts 375 back at the
        // end.
        ui::Screen::main().setSize({width, 667});
        auto row = QRVNavRightBtnView::create();
        double s = width / 375;
        row->setFrame({0, 0, 126 * s, 44});
        row->layoutIfNeeded();
        // The 24 sp buttons are centred in the 44 sp row: 22 - 12 = 10 at 375.
        double y = 22 - 12 * s;
        auto near = [](ui::Rect a, ui::Rect b) {
            return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6 &&
                   std::abs(a.width() - b.width()) < 1e-6 &&
                   std::abs(a.height() - b.height()) < 1e-6;
        };
        // Buttons start every 43 sp from the left, a 24 sp button plus a 19 sp gap; at 414 the
        // right one sits at 86 * 1.104 = 94.944.
        EXPECT_TRUE(near(row->rightBtn()->frame(), {86 * s, y, 24 * s, 24 * s}));
        EXPECT_TRUE(near(row->middleBtn()->frame(), {43 * s, y, 24 * s, 24 * s}));
        EXPECT_TRUE(near(row->leftBtn()->frame(), {0, y, 24 * s, 24 * s}));
    }
    ui::Screen::main().setSize({375, 667});
}

} // namespace
