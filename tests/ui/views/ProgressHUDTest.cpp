/*
 * Tests ProgressHUD, an overlay holding a bezel with an optional spinner above a wrapping label,
 * laid out around the overlay's centre plus an offset. The fixture puts a full-size TouchLog view
 * in a phone-sized key window and runs the main run loop on a manual clock, so fades, timed hides
 * and spinner steps move only when a test calls advance(). The tests cover the default look, bezel
 * layout measured against a reference Label, the order and cancelling of shows and hides, touch
 * blocking, which overlay hideHUDForView picks, and stopping the spinner's timer once it leaves
 * the window.
 */
#include "platform/ui/views/ProgressHUD.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Window.h"

#include <gtest/gtest.h>

namespace {

using foundation::Color;
using foundation::Point;
using foundation::Rect;
using foundation::Size;
using ui::ProgressHUD;
using ui::ProgressHUDMode;

// Logs the touches that reach it.
class TouchLog : public ui::View {
public:
    using View::View;
    // Counted so a test can tell whether the overlay let a touch through to the screen beneath it.
    void touchesBegan(ui::Touch&) override { ++began; }
    int began = 0;
};

// A key window of phone size covered by a screen view, on a fresh run loop with a manual clock.
class ProgressHUDTest : public testing::Test {
protected:
    // The loop is reset first so timers left by an earlier test cannot fire here; the manual clock
    // makes time pass only through advance().
    void SetUp() override {
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
        ui::Application::shared().resetForTesting();
        window->makeKeyAndVisible();
        window->addSubview(screen);
    }
    // Resetting again drops any timer an overlay left running, such as a spinner step or a pending
    // hide.
    void TearDown() override { foundation::RunLoop::main().reset(); }

    void advance(double seconds) { foundation::RunLoop::main().advance(seconds); }
    void tapAt(Point p) {
        // Each phase is stamped 0.1 s later than the last, so timestamps keep rising across taps.
        window->sendTouch(p, ui::TouchPhase::Began, time_ += 0.1);
        window->sendTouch(p, ui::TouchPhase::Ended, time_ += 0.1);
    }
    // The frame of a view of the overlay in the overlay's coordinates.
    static Rect inHUD(const ProgressHUD& hud, const ui::View& view) {
        return view.convertRectToView(view.bounds(), &hud);
    }
    // What the fades change: the bezel and its content together.
    static double contentAlpha(const ProgressHUD& hud) {
        // The fades animate the bezel's parent, a content view inside the overlay, and not the
        // overlay itself, whose alpha is the caller's.
        return hud.bezelView()->superview()->alpha();
    }
    static bool contains(const ui::View& parent, const ui::View& child) {
        return child.isDescendantOfView(parent);
    }

    // The window and the screen are both 375 x 667 at the origin, so screen coordinates are window
    // coordinates.
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect{0, 0, 375, 667});
    std::shared_ptr<TouchLog> screen = std::make_shared<TouchLog>(Rect{0, 0, 375, 667});

private:
    double time_ = 0;
};

TEST_F(ProgressHUDTest, StartsHiddenWithTheDefaultLook) {
    // An overlay from create alone starts hidden and is not removed on hide. showHUDAddedTo shows
    // it at once, fits it to the view's bounds and removes it on hide.
    auto hud = ProgressHUD::create({0, 0, 375, 667});
    EXPECT_TRUE(hud->isHidden());
    EXPECT_FALSE(hud->removeFromSuperViewOnHide());
    EXPECT_TRUE(hud->isUserInteractionEnabled());
    EXPECT_EQ(hud->mode(), ProgressHUDMode::Indeterminate);
    EXPECT_EQ(hud->margin(), 20);
    EXPECT_EQ(hud->offset(), (Point{0, 0}));
    EXPECT_EQ(hud->label()->textColor(), Color::grey(0, 0.7));
    EXPECT_EQ(hud->bezelView()->backgroundColor(), Color::grey(204, 0.6));
    EXPECT_EQ(hud->bezelView()->cornerRadius(), 5);

    auto shown = ProgressHUD::showHUDAddedTo(screen, false);
    EXPECT_EQ(shown->superview(), screen);
    EXPECT_EQ(shown->frame(), screen->bounds());
    EXPECT_FALSE(shown->isHidden());
    EXPECT_TRUE(shown->removeFromSuperViewOnHide());
    // A null view gives a null overlay.
    EXPECT_EQ(ProgressHUD::showHUDAddedTo(nullptr, false), nullptr);
}

TEST_F(ProgressHUDTest, BezelWrapsTheContentWithTheMarginAroundTheOffsetCentre) {
    const std::string longText = "城市生活丰富多彩欢迎来到这里城市生活丰富多彩欢迎来到这里城市生活";
    struct Case {
        const char* name;
        ProgressHUDMode mode;
        std::string text;
        double margin;
        Point offset;
    };
    const std::vector<Case> cases = {
        {"spinner above one line", ProgressHUDMode::Indeterminate, "加载中", 20, {0, 0}},
        {"spinner alone", ProgressHUDMode::Indeterminate, "", 20, {0, 0}},
        {"text in the lower third", ProgressHUDMode::Text, "无法连接到网络", 15, {0, 667.0 / 3}},
        {"moved sideways", ProgressHUDMode::Text, "提示", 10, {-50, -20}},
        {"long text wraps", ProgressHUDMode::Text, longText, 15, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hud = ProgressHUD::showHUDAddedTo(screen, false);
        hud->setMode(c.mode);
        hud->label()->setFont(ui::Font::systemFont(14));
        hud->label()->setText(c.text);
        hud->setMargin(c.margin);
        hud->setOffset(c.offset);
        // Layout is deferred, so it is forced here before any frame is read.
        window->layoutIfNeeded();

        Rect bezel = inHUD(*hud, *hud->bezelView());
        Rect label = inHUD(*hud, *hud->label());
        // The bezel is centred on the overlay's centre, 375 / 2 = 187.5 and 667 / 2 = 333.5, moved
        // by the offset; an offset of (-50, -20) puts it at (137.5, 313.5).
        EXPECT_DOUBLE_EQ(bezel.midX(), 187.5 + c.offset.x);
        EXPECT_DOUBLE_EQ(bezel.midY(), 333.5 + c.offset.y);
        // The label keeps the outer margin of 20 and its own margin on both sides.
        double maxLabelWidth = 375 - 2 * 20 - 2 * c.margin;
        ui::Label reference;
        reference.setFont(ui::Font::systemFont(14));
        reference.setNumberOfLines(0);
        reference.setText(c.text);
        // A label with the same font and unlimited lines, fitted to that width, gives the size the
        // overlay's label must have.
        Size expected = reference.sizeThatFits({maxLabelWidth, 0});
        EXPECT_EQ(label.size, expected);
        EXPECT_LE(label.width(), maxLabelWidth);
        EXPECT_DOUBLE_EQ(label.midX(), bezel.midX());
        // In both modes the label's bottom sits one margin above the bezel's bottom.
        EXPECT_DOUBLE_EQ(bezel.maxY() - label.maxY(), c.margin);

        bool spinning = c.mode == ProgressHUDMode::Indeterminate;
        EXPECT_EQ(contains(*hud, *hud->indicator()), spinning);
        if (spinning) {
            Rect spinner = inHUD(*hud, *hud->indicator());
            EXPECT_EQ(spinner.size, (Size{37, 37}));
            EXPECT_DOUBLE_EQ(spinner.y() - bezel.y(), c.margin);
            EXPECT_DOUBLE_EQ(spinner.midX(), bezel.midX());
            // The 4-point gap between spinner and label appears only with text; an empty label
            // sits directly under the spinner.
            EXPECT_DOUBLE_EQ(label.y(), spinner.maxY() + (c.text.empty() ? 0 : 4));
            // With the spinner alone the label is 0 wide, so the bezel is 37 + 2 x 20 = 77 wide.
            EXPECT_EQ(bezel.width(), std::max(37.0, label.width()) + 2 * c.margin);
            // The spinner is drawn in the label's colour.
            EXPECT_EQ(hud->indicator()->color(), hud->label()->textColor());
        } else {
            EXPECT_DOUBLE_EQ(label.y() - bezel.y(), c.margin);
            EXPECT_EQ(bezel.width(), label.width() + 2 * c.margin);
        }
        // Removed so that the next case's overlay is the only one on the screen.
        hud->removeFromSuperview();
    }
}

TEST_F(ProgressHUDTest, RelayoutFollowsTextModeAndSizeChanges) {
    auto hud = ProgressHUD::showHUDAddedTo(screen, false);
    hud->label()->setText("短");
    window->layoutIfNeeded();
    // Baselines measured in Indeterminate mode with short text.
    double narrow = hud->bezelView()->frame().width();
    double withSpinner = hud->bezelView()->frame().height();

    hud->label()->setText("一段长得多的提示文字");
    window->layoutIfNeeded();
    EXPECT_GT(hud->bezelView()->frame().width(), narrow);

    hud->setMode(ProgressHUDMode::Text);
    window->layoutIfNeeded();
    EXPECT_FALSE(contains(*hud, *hud->indicator()));
    // Text mode takes the spinner out of the overlay's views, so the bezel loses the spinner's
    // height.
    EXPECT_LT(hud->bezelView()->frame().height(), withSpinner);

    hud->setMode(ProgressHUDMode::Indeterminate);
    window->layoutIfNeeded();
    EXPECT_TRUE(contains(*hud, *hud->indicator()));
    // Switching back restores exactly the earlier height, so repeated mode changes leave no drift.
    EXPECT_EQ(hud->bezelView()->frame().height(), withSpinner);

    hud->setFrame({0, 0, 200, 300});
    window->layoutIfNeeded();
    // After a frame change the bezel re-centres on the new bounds: 200 / 2 = 100 and 300 / 2 =
    // 150.
    EXPECT_DOUBLE_EQ(inHUD(*hud, *hud->bezelView()).midX(), 100);
    EXPECT_DOUBLE_EQ(inHUD(*hud, *hud->bezelView()).midY(), 150);
}

TEST_F(ProgressHUDTest, TimedHideRunsOnTheClockAndRemovesWhenAsked) {
    struct Case {
        const char* name;
        bool remove;
        bool animated;
    };
    for (const Case& c :
         {Case{"removed, animated", true, true}, Case{"kept, at once", false, false}}) {
        SCOPED_TRACE(c.name);
        auto hud = ProgressHUD::create(screen->bounds());
        screen->addSubview(hud);
        hud->setRemoveFromSuperViewOnHide(c.remove);
        hud->showAnimated(false);
        // The hide waits 1.5 s. At 1.45 s the overlay is still shown at full alpha, and 0.1 s
        // more, plus the fade when animated, carries it past the delay.
        hud->hideAnimated(c.animated, 1.5);
        advance(1.45);
        EXPECT_FALSE(hud->isHidden());
        EXPECT_EQ(contentAlpha(*hud), 1);
        advance(0.1 + (c.animated ? ProgressHUD::kAnimationDuration : 0));
        EXPECT_TRUE(hud->isHidden());
        EXPECT_EQ(contentAlpha(*hud), 0);
        // The overlay stays in its superview only when removeFromSuperViewOnHide is false.
        EXPECT_EQ(hud->superview() == screen, !c.remove);
        hud->removeFromSuperview();
    }
}

TEST_F(ProgressHUDTest, ShowingAgainCancelsAPendingHide) {
    auto hud = ProgressHUD::showHUDAddedTo(screen, false);
    // The show at 0.5 s cancels the hide due at 1.0 s, so five seconds later the overlay is still
    // shown and in place.
    hud->hideAnimated(false, 1.0);
    advance(0.5);
    hud->showAnimated(false);
    advance(5);
    EXPECT_EQ(hud->superview(), screen);
    EXPECT_FALSE(hud->isHidden());
}

TEST_F(ProgressHUDTest, FadesTheBezelAndLeavesTheOverlayAlphaToTheCaller) {
    auto hud = ProgressHUD::showHUDAddedTo(screen, true);
    // The caller's 0.7 is set while the show fade runs, and the content starts the fade at alpha
    // 0.
    hud->setAlpha(0.7);
    EXPECT_EQ(contentAlpha(*hud), 0);
    advance(ProgressHUD::kAnimationDuration / 2);
    EXPECT_GT(contentAlpha(*hud), 0);
    EXPECT_LT(contentAlpha(*hud), 1);
    advance(ProgressHUD::kAnimationDuration);
    EXPECT_EQ(contentAlpha(*hud), 1);
    // The fade never touches the overlay's own alpha.
    EXPECT_EQ(hud->alpha(), 0.7);

    hud->hideAnimated(true);
    advance(ProgressHUD::kAnimationDuration / 2);
    // Halfway through the hide fade the overlay is still in place; removal waits for the fade to
    // end.
    EXPECT_EQ(hud->superview(), screen);
    EXPECT_LT(contentAlpha(*hud), 1);
    advance(ProgressHUD::kAnimationDuration);
    // It is removed at the end because showHUDAddedTo set remove-on-hide.
    EXPECT_EQ(hud->superview(), nullptr);
    EXPECT_EQ(hud->alpha(), 0.7);
}

TEST_F(ProgressHUDTest, ShowDuringTheHideFadeWins) {
    auto hud = ProgressHUD::showHUDAddedTo(screen, false);
    hud->hideAnimated(true);
    advance(ProgressHUD::kAnimationDuration / 3);
    // A show started a third of the way through the hide fade ends shown at full alpha; the hide's
    // completion neither hides nor removes it.
    hud->showAnimated(true);
    advance(ProgressHUD::kAnimationDuration * 3);
    EXPECT_EQ(hud->superview(), screen);
    EXPECT_FALSE(hud->isHidden());
    EXPECT_EQ(contentAlpha(*hud), 1);

    // And a hide at once during the show fade is not undone by the fade.
    hud->hideAnimated(true);
    advance(ProgressHUD::kAnimationDuration * 3);
    auto second = ProgressHUD::showHUDAddedTo(screen, true);
    // Kept in its superview when hidden so that its state can be checked afterwards.
    second->setRemoveFromSuperViewOnHide(false);
    second->hideAnimated(false);
    advance(ProgressHUD::kAnimationDuration * 3);
    // Hidden at once during its show fade, it stays hidden and clear after the fade's time has run
    // out.
    EXPECT_TRUE(second->isHidden());
    EXPECT_EQ(contentAlpha(*second), 0);
}

TEST_F(ProgressHUDTest, LaterSetupAfterAnimatedShowIsLaidOutWhenTheFadeEnds) {
    auto hud = ProgressHUD::showHUDAddedTo(screen, true);
    // Mode and text change while the show fade is still running.
    hud->setMode(ProgressHUDMode::Text);
    hud->label()->setText("淡入时设置的文字");
    advance(ProgressHUD::kAnimationDuration + 0.1);
    window->layoutIfNeeded();
    Rect bezel = inHUD(*hud, *hud->bezelView());
    Rect label = inHUD(*hud, *hud->label());
    EXPECT_GT(label.width(), 0);
    // 40 is twice the default margin of 20.
    EXPECT_EQ(bezel.width(), label.width() + 40);
    // Once the fade ends, the content view covers the overlay's bounds.
    EXPECT_EQ(hud->bezelView()->superview()->frame(), hud->bounds());
}

TEST_F(ProgressHUDTest, TouchesAreBlockedOnlyWhileInteractionIsOn) {
    auto button = std::make_shared<ui::Button>();
    button->setFrame({100, 300, 175, 44});
    screen->addSubview(button);
    int taps = 0;
    button->addTarget([&](ui::Control&) { ++taps; }, ui::ControlEventTouchUpInside);

    struct Case {
        bool interaction;
        int taps;
    };
    for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.interaction);
        taps = 0;
        screen->began = 0;
        auto hud = ProgressHUD::showHUDAddedTo(screen, false);
        hud->setUserInteractionEnabled(c.interaction);
        window->layoutIfNeeded();
        // The button's centre, (100 + 175 / 2, 300 + 44 / 2) = (187.5, 322), lies under the bezel.
        tapAt({187.5, 322});
        tapAt({20, 620}); // outside the bezel, on the bare screen
        // With interaction on, the overlay takes the tap and the button gets none; with it off,
        // the tap passes through to the button.
        EXPECT_EQ(taps, c.taps);
        // Off, the bare screen takes its touch itself; on, the overlay keeps it.
        EXPECT_EQ(screen->began, c.interaction ? 0 : 1);
        // Hidden at once, and removed because showHUDAddedTo set remove-on-hide, so in both cases
        // the next tap at the centre reaches the button.
        hud->hideAnimated(false);
        tapAt({187.5, 322});
        EXPECT_EQ(taps, c.taps + 1);
    }
}

TEST_F(ProgressHUDTest, HideForViewTakesTheLastOverlayNotAlreadyHiding) {
    // With no overlay on the view, or with no view, it returns false.
    EXPECT_FALSE(ProgressHUD::hideHUDForView(screen, false));
    EXPECT_FALSE(ProgressHUD::hideHUDForView(nullptr, false));
    auto first = ProgressHUD::showHUDAddedTo(screen, false);
    auto second = ProgressHUD::showHUDAddedTo(screen, false);
    auto plain = std::make_shared<ui::View>();
    screen->addSubview(plain);

    // The first call takes the overlay added last. That one is still fading, so the next call
    // skips it and takes the first.
    EXPECT_TRUE(ProgressHUD::hideHUDForView(screen, true));
    EXPECT_EQ(first->superview(), screen);
    EXPECT_TRUE(ProgressHUD::hideHUDForView(screen, true));
    // One second later both overlays are gone from the screen.
    advance(1);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->superview(), nullptr);
    // A view that is not an overlay is left alone.
    EXPECT_EQ(plain->superview(), screen);
    // Once every overlay is gone, it returns false.
    EXPECT_FALSE(ProgressHUD::hideHUDForView(screen, true));
}

TEST_F(ProgressHUDTest, SpinnerTurnsOnTheClockUntilHiddenOrRemoved) {
    auto hud = ProgressHUD::showHUDAddedTo(screen, false);
    auto spinner = hud->indicator();
    EXPECT_TRUE(spinner->isAnimating());
    double before = spinner->angle();
    // After three and a half step intervals the angle has moved.
    advance(ui::ActivityIndicatorView::kStepInterval * 3.5);
    double turned = spinner->angle();
    EXPECT_NE(turned, before);
    advance(ui::ActivityIndicatorView::kStepInterval * 12);
    // Twelve more step intervals bring the angle back to where it was, so twelve steps make a
    // whole turn.
    EXPECT_EQ(spinner->angle(), turned); // a whole turn later

    // Text mode takes the spinner out of the window: it stops.
    hud->setMode(ProgressHUDMode::Text);
    double still = spinner->angle();
    advance(0.5);
    EXPECT_EQ(spinner->angle(), still);
    hud->setMode(ProgressHUDMode::Indeterminate);
    advance(0.25);
    EXPECT_NE(spinner->angle(), still);

    // Hidden but kept: stopped.
    hud->setRemoveFromSuperViewOnHide(false);
    hud->hideAnimated(false);
    // Hidden with removeFromSuperViewOnHide off, the spinner reports it is not animating and its
    // angle stays put.
    EXPECT_FALSE(spinner->isAnimating());
    still = spinner->angle();
    advance(0.5);
    EXPECT_EQ(spinner->angle(), still);

    // Removed: stopped, and the loop has no timer left.
    hud->showAnimated(false);
    advance(0.25);
    EXPECT_NE(spinner->angle(), still);
    hud->removeFromSuperview();
    still = spinner->angle();
    advance(0.5);
    EXPECT_EQ(spinner->angle(), still);
    // After removal no timer is left on the run loop, so the stopped spinner leaves nothing
    // scheduled.
    EXPECT_FALSE(foundation::RunLoop::main().secondsUntilNextTimer());
}

} // namespace
