/*
 * Tests modal presentation on view controllers. Each case presents a recording controller from the
 * fixture's root "A", steps the animation clock with advance, and checks the presenter links,
 * where views sit, whether they are hidden, and the lifecycle entries logged under each
 * controller's name. The style decides whether the presenter stays visible after the slide, and
 * CurrentContext covers only the screen that defines the context. Dismissing from any controller
 * in a chain removes everything above the one asked. Other cases cover refusing a second
 * presentation, releasing a dismissed controller, blocking touches during slides, and the order of
 * completions when a dismiss interrupts a presentation.
 */
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Button.h"
#include "tests/ui/ControllerTesting.h"

namespace {

using ui::ModalPresentationStyle;
using Log = std::vector<std::string>;

// Root "A" in a key window.
class PresentationTest : public ControllerTest {
protected:
    // Each test starts with A shown, so tests can present from root at once and check its view's
    // hidden flag.
    void SetUp() override {
        ControllerTest::SetUp();
        root = recorder("A");
        show(root);
    }
    std::shared_ptr<Recorder> root;
};

TEST_F(PresentationTest, FullScreenHidesThePresenterAfterTheSlideAndOverFullScreenKeepsIt) {
    struct Case {
        ModalPresentationStyle style;
        bool presenterVisible;
        Log presentLog;
        Log dismissLog;
    };
    // Both styles run the same steps. With FullScreen, A gets appearance callbacks, and its
    // didDisappear comes after B's didAppear because A is hidden only once the slide ends. With
    // OverFullScreen, A gets no callbacks at all.
    const Case cases[] = {
        {ModalPresentationStyle::FullScreen,
         false,
         {"B loadView", "B didLoad", "A willDisappear", "B willAppear", "B didAppear",
          "A didDisappear"},
         {"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}},
        {ModalPresentationStyle::OverFullScreen,
         true,
         {"B loadView", "B didLoad", "B willAppear", "B didAppear"},
         {"B willDisappear", "B didDisappear"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        auto b = recorder("B");
        b->setModalPresentationStyle(c.style);
        bool presented = false;
        root->presentViewController(b, true, [&presented] { presented = true; });
        EXPECT_EQ(root->presentedViewController(), b);
        EXPECT_EQ(b->presentingViewController(), root);
        EXPECT_EQ(window->subviews().back(), b->view());

        // At 0.15 s the slide is unfinished: the completion has not run, and B's top edge lies
        // strictly between 0 and 667, partway up from below.
        advance(0.15);
        EXPECT_FALSE(presented);
        EXPECT_FALSE(root->view()->isHidden()) << "the presenter shows while B slides up";
        EXPECT_GT(b->view()->frame().y(), 0);
        EXPECT_LT(b->view()->frame().y(), 667);

        // One more second finishes the transition. B then fills the window bounds exactly.
        advance(1);
        EXPECT_TRUE(presented);
        EXPECT_EQ(b->view()->frame(), window->bounds());
        EXPECT_EQ(!root->view()->isHidden(), c.presenterVisible);
        EXPECT_EQ(takeLog(), c.presentLog);

        bool dismissed = false;
        // A is un-hidden at once, before any time passes, so it shows beneath B as B slides away.
        b->dismissViewController(true, [&dismissed] { dismissed = true; });
        EXPECT_FALSE(root->view()->isHidden());
        advance(0.15);
        EXPECT_FALSE(dismissed);
        // The presentation link holds until the slide ends.
        EXPECT_EQ(root->presentedViewController(), b);
        advance(1);
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_EQ(b->presentingViewController(), nullptr);
        EXPECT_EQ(b->view()->superview(), nullptr);
        EXPECT_EQ(takeLog(), c.dismissLog);
    }
}

// b is the only local owner and goes out of scope at the brace. The weak pointer expiring after
// the dismissal shows that nothing else keeps B alive.
TEST_F(PresentationTest, ADismissedControllerIsReleased) {
    std::weak_ptr<ui::ViewController> weak;
    {
        auto b = recorder("B");
        weak = b;
        root->presentViewController(b, true);
    }
    advance();
    root->dismissViewController(true);
    advance();
    EXPECT_TRUE(weak.expired());
}

TEST_F(PresentationTest, APresenterThatAlreadyPresentsRefuses) {
    auto b = recorder("B");
    // The first presentation is unanimated and completes at once. takeLog drains B's entries so
    // the later emptiness check concerns C alone.
    root->presentViewController(b, false);
    takeLog();
    bool ran = false;
    auto c = recorder("C");
    root->presentViewController(c, true, [&ran] { ran = true; });
    advance();
    EXPECT_FALSE(ran);
    // The refused presentation never loads C's view and never runs its completion.
    EXPECT_FALSE(c->isViewLoaded());
    EXPECT_EQ(root->presentedViewController(), b);
    EXPECT_TRUE(log.empty());
}

TEST_F(PresentationTest, NeitherScreenTakesTouchesWhileThePresentedOneSlides) {
    auto b = recorder("B");
    b->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    int taps = 0;
    for (const auto& screen : {std::static_pointer_cast<ui::ViewController>(root),
                               std::static_pointer_cast<ui::ViewController>(b)}) {
        auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        button->setFrame({0, 40, 375, 44});
        button->addTarget([&taps](ui::Control&) { ++taps; }, ui::ControlEventTouchUpInside);
        screen->view()->addSubview(button);
    }
    // (187, 62) lies inside both buttons, which span the full width and y 40 to 84. A tap there
    // reaches whichever screen is on top, if that screen accepts touches.
    const Point p{187, 62};
    auto tapAfter = [&](double seconds) {
        advance(seconds);
        send(p, ui::TouchPhase::Began);
        send(p, ui::TouchPhase::Ended);
    };
    // Each gap probes a different point of the slide. taps is reset at the end, so every pass
    // starts from zero.
    for (double gap : {0.02, 0.05, 0.1}) {
        SCOPED_TRACE(gap);
        root->presentViewController(b, true);
        tapAfter(gap);
        EXPECT_EQ(taps, 0) << "the presenter's button, above B";
        tapAfter(1);
        EXPECT_EQ(taps, 1) << "B's button, once B rests";
        root->dismissViewController(true);
        tapAfter(gap);
        EXPECT_EQ(taps, 1) << "either button, while B leaves";
        tapAfter(1);
        EXPECT_EQ(taps, 2) << "the presenter's button, once B is gone";
        taps = 0;
    }
}

// screen sits inside a navigation controller. Presenting from it is redirected to the navigation
// controller, its topmost ancestor, which then reports B as visible.
TEST_F(PresentationTest, AChildPresentsFromItsTopmostAncestor) {
    auto screen = recorder("S");
    auto navigation = std::make_shared<ui::NavigationController>(screen);
    show(navigation);
    auto b = recorder("B");
    b->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    screen->presentViewController(b, false);
    EXPECT_EQ(navigation->presentedViewController(), b);
    EXPECT_EQ(b->presentingViewController(), navigation);
    EXPECT_EQ(navigation->visibleViewController(), b);

    // The ancestor already presents: a second one from the child is refused.
    auto c = recorder("C");
    screen->presentViewController(c, false);
    EXPECT_EQ(c->presentingViewController(), nullptr);

    // Dismissing from the child dismisses what its ancestor presents.
    screen->dismissViewController(false);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_EQ(navigation->visibleViewController(), screen);
}

TEST_F(PresentationTest, PresentedControllersChainAndDismissTogether) {
    auto b = recorder("B");
    auto c = recorder("C");
    auto inner = recorder("inner");
    auto overlay = std::make_shared<ui::NavigationController>(inner);
    // B is OverFullScreen, so A stays visible under it. The overlay uses the default style, and
    // once it covers B both A and B are hidden.
    b->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    root->presentViewController(b, false);
    b->presentViewController(overlay, true);
    advance();
    EXPECT_EQ(root->presentedViewController(), b);
    EXPECT_EQ(b->presentedViewController(), overlay);
    EXPECT_EQ(overlay->presentingViewController(), b);
    // A screen inside a presented controller finds its presenter through it.
    EXPECT_EQ(inner->presentingViewController(), b);
    // Full screen over B hides both screens beneath.
    EXPECT_TRUE(root->view()->isHidden());
    EXPECT_TRUE(b->view()->isHidden());

    // A presented controller presents from itself.
    inner->presentViewController(c, false);
    EXPECT_EQ(overlay->presentedViewController(), c);

    // Asking the root to dismiss removes the whole chain (B, the overlay and C) in one animated
    // step and shows A again.
    root->dismissViewController(true);
    advance();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(b->presentedViewController(), nullptr);
    EXPECT_EQ(overlay->presentedViewController(), nullptr);
    for (const auto& gone : {b->view(), overlay->view(), c->view()}) {
        EXPECT_EQ(gone->superview(), nullptr);
    }
    EXPECT_FALSE(root->view()->isHidden());
}

TEST_F(PresentationTest, CurrentContextCoversTheDefiningScreenOnly) {
    auto screen = recorder("S");
    auto navigation = std::make_shared<ui::NavigationController>(screen);
    show(navigation);
    // Only screen defines the context. B with CurrentContext therefore takes screen's place: same
    // superview and frame, screen hidden, and the navigation bar outside that frame stays shown.
    screen->setDefinesPresentationContext(true);
    auto b = recorder("B");
    b->setModalPresentationStyle(ModalPresentationStyle::CurrentContext);
    screen->presentViewController(b, true);
    advance();
    EXPECT_EQ(screen->presentedViewController(), b);
    EXPECT_EQ(b->view()->superview(), screen->view()->superview());
    EXPECT_EQ(b->view()->frame(), screen->view()->frame());
    EXPECT_TRUE(screen->view()->isHidden());
    EXPECT_FALSE(navigation->navigationBar()->isHidden());
}

TEST_F(PresentationTest, ADismissDuringThePresentationFinishesItFirst) {
    auto b = recorder("B");
    std::vector<std::string> order;
    // The dismiss arrives before any time passes. The pending presentation is finished
    // synchronously first and its completion runs; only then does the dismissal animate.
    root->presentViewController(b, true, [&order] { order.push_back("presented"); });
    root->dismissViewController(true, [&order] { order.push_back("dismissed"); });
    EXPECT_EQ(order, (std::vector<std::string>{"presented"}));
    advance();
    EXPECT_EQ(order, (std::vector<std::string>{"presented", "dismissed"}));
    EXPECT_EQ(b->view()->superview(), nullptr);
}

} // namespace
