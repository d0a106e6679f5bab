/*
 * These tests cover tap, pan and screen-edge pan recognisers on a full-screen view that holds a
 * button. The button's control events and every recogniser action go into one shared log, so each
 * expected vector fixes the exact interleaving of touch delivery and recognition. Delegates veto
 * recognition, filter touches, allow simultaneous recognition and declare failure requirements.
 * Each case that loops removes its recogniser at the end, so the next iteration sees only its own.
 */
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/gestures/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Button.h"
#include "tests/ui/TouchTesting.h"

namespace {

using foundation::Point;
using ui::GestureRecognizer;
using ui::GestureState;

// Turns a state into the word used in the log. `Failed` breaks out of the switch, and any value
// not listed reaches the same final return, so both give "failed".
const char* stateName(GestureState s) {
    switch (s) {
    case GestureState::Possible:
        return "possible";
    case GestureState::Began:
        return "began";
    case GestureState::Changed:
        return "changed";
    case GestureState::Ended:
        return "ended";
    case GestureState::Cancelled:
        return "cancelled";
    case GestureState::Failed:
        break;
    }
    return "failed";
}

// Answers a recogniser's questions as the test sets them.
struct Delegate : ui::GestureRecognizerDelegate {
    bool begin = true;
    bool receive = true;
    bool simultaneous = false;
    std::shared_ptr<GestureRecognizer> waitFor;   // this delegate's recogniser waits for it
    std::shared_ptr<GestureRecognizer> makesWait; // must fail before it may begin
    // Each hook returns the flag the test set, so a single `Delegate` can veto, refuse touches or
    // allow simultaneous recognition.
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
    bool shouldReceiveTouch(GestureRecognizer&, const ui::Touch&) override { return receive; }
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&,
                                                            GestureRecognizer&) override {
        return simultaneous;
    }
    bool shouldRequireFailureOfGestureRecognizer(GestureRecognizer&,
                                                 GestureRecognizer& other) override {
        // The objects are compared by address, so only the exact recogniser stored in `waitFor`
        // matches. An empty `waitFor` matches nothing, because `other` is a reference and its
        // address is never null.
        return &other == waitFor.get();
    }
    bool shouldBeRequiredToFailByGestureRecognizer(GestureRecognizer&,
                                                   GestureRecognizer& other) override {
        return &other == makesWait.get();
    }
};

// A screen view holding a button at (100, 100, 100, 50), logging the button's and recognisers'
// events in order.
class GestureTest : public TouchTest {
protected:
    // The button spans x 100 to 200 and y 100 to 150 on the screen, so touches such as (150, 120)
    // land on the button while the screen's recognisers still watch them.
    void SetUp() override {
        window->addSubview(screen);
        screen->setFrame({0, 0, 375, 667});
        screen->addSubview(button);
        button->setFrame({100, 100, 100, 50});
        button->addTarget([this](ui::Control&) { log.push_back("button down"); },
                          ui::ControlEventTouchDown);
        button->addTarget([this](ui::Control&) { log.push_back("button up inside"); },
                          ui::ControlEventTouchUpInside);
        button->addTarget([this](ui::Control&) { log.push_back("button cancel"); },
                          ui::ControlEventTouchCancel);
    }

    // Makes a recogniser of the given type whose action logs "name state" every time it fires. It
    // attaches the recogniser to the view and returns it so the test can configure it further. The
    // name is captured by value, so the closure stays valid after the caller's string is gone.
    template <typename Recognizer>
    std::shared_ptr<Recognizer> add(ui::View& view, const std::string& name) {
        auto r = std::make_shared<Recognizer>([this, name](GestureRecognizer& g) {
            log.push_back(name + " " + stateName(g.state()));
        });
        view.addGestureRecognizer(r);
        return r;
    }

    std::shared_ptr<ui::View> screen = std::make_shared<ui::View>();
    std::shared_ptr<ui::Button> button = std::make_shared<ui::Button>();
};

// In both cases the tap is recognised before the button sees the touch end. With
// `cancelsTouchesInView` set, the button's pending touch is cancelled rather than completed.
// Afterwards the tap is back in `Possible`, ready for another gesture.
TEST_F(GestureTest, TapOnTheScreenAndTheButtonUnlessItCancelsTouches) {
    struct Case {
        bool cancels;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {false, {"button down", "tap ended", "button up inside"}},
        {true, {"button down", "tap ended", "button cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancels);
        log.clear();
        auto tap = add<ui::TapGestureRecognizer>(*screen, "tap");
        tap->setCancelsTouchesInView(c.cancels);
        this->tap({150, 120});
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(tap->state(), GestureState::Possible);
        screen->removeGestureRecognizer(*tap);
    }
}

// A 12 point move makes the tap fail. A failure runs no action, so nothing of the tap is logged.
// The finger stays inside the button at (162, 120), so the button still completes.
TEST_F(GestureTest, TapFailsWhenTheFingerMoves) {
    add<ui::TapGestureRecognizer>(*screen, "tap");
    drag({{150, 120}, {162, 120}});
    EXPECT_EQ(log, (std::vector<std::string>{"button down", "button up inside"}));
}

// Once the pan begins, the button's touch is cancelled. The translation is read on the last
// action, at the end of the drag: (190, 130) - (150, 120) = (40, 10).
TEST_F(GestureTest, PanCancelsTheButtonsTouchAndReportsTranslation) {
    auto pan = add<ui::PanGestureRecognizer>(*screen, "pan");
    Point translation;
    pan->addTarget([&](GestureRecognizer&) { translation = pan->translationInView(screen.get()); });
    drag({{150, 120}, {155, 120}, {170, 125}, {190, 130}});
    EXPECT_EQ(log, (std::vector<std::string>{"button down", "pan began", "button cancel",
                                             "pan changed", "pan ended"}));
    EXPECT_EQ(translation, (Point{40, 10}));
}

// The expected values equal the last move over its 0.1 s: (50 - 30) / 0.1 = 200 and (290 - 300) /
// 0.1 = -100. The end event 0.01 s later at the same point leaves them unchanged.
TEST_F(GestureTest, PanVelocityIsPointsPerSecond) {
    auto pan = add<ui::PanGestureRecognizer>(*screen, "pan");
    Point velocity;
    pan->addTarget([&](GestureRecognizer&) { velocity = pan->velocityInView(screen.get()); });
    window->sendTouch({10, 300}, ui::TouchPhase::Began, 1.0);
    window->sendTouch({30, 300}, ui::TouchPhase::Moved, 1.1);
    window->sendTouch({50, 290}, ui::TouchPhase::Moved, 1.2);
    window->sendTouch({50, 290}, ui::TouchPhase::Ended, 1.21);
    EXPECT_NEAR(velocity.x, 200, 1e-6);
    EXPECT_NEAR(velocity.y, -100, 1e-6);
}

// A delegate that vetoes beginning, or that refuses the touch, leaves the button's touch
// untouched, exactly as if the pan were absent. Only when both are allowed does the pan take over
// and cancel the button.
TEST_F(GestureTest, DelegateVetoesAndFilters) {
    struct Case {
        const char* name;
        bool begin;
        bool receive;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"veto", false, true, {"button down", "button up inside"}},
        {"touch refused", true, false, {"button down", "button up inside"}},
        {"allowed",
         true,
         true,
         {"button down", "pan began", "button cancel", "pan changed", "pan ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto delegate = std::make_shared<Delegate>();
        delegate->begin = c.begin;
        delegate->receive = c.receive;
        auto pan = add<ui::PanGestureRecognizer>(*screen, "pan");
        pan->setDelegate(delegate);
        drag({{150, 120}, {180, 120}, {190, 120}});
        EXPECT_EQ(log, c.expected);
        screen->removeGestureRecognizer(*pan);
    }
}

// The cases probe the edge zone on a 375 x 667 screen. Starts at 5 and 20 points from the left
// begin, and 30 does not. A move mostly along the edge does not begin, nor does one towards it.
// Only the watched edges count. Only the first log entry is checked.
TEST_F(GestureTest, EdgePanBeginsOnlyNearItsEdgeMovingAway) {
    struct Case {
        const char* name;
        unsigned edges;
        Point from;
        Point to;
        bool began;
    };
    const std::vector<Case> cases = {
        {"from the left edge", ui::RectEdgeLeft, {5, 300}, {60, 305}, true},
        {"at the zone's limit", ui::RectEdgeLeft, {20, 300}, {60, 300}, true},
        {"too far in", ui::RectEdgeLeft, {30, 300}, {90, 300}, false},
        {"along the edge", ui::RectEdgeLeft, {5, 300}, {8, 360}, false},
        {"towards the edge", ui::RectEdgeLeft, {15, 300}, {0, 300}, false},
        {"from the right edge", ui::RectEdgeRight, {370, 300}, {300, 300}, true},
        {"right edge watched, left used", ui::RectEdgeRight, {5, 300}, {60, 300}, false},
        {"from the bottom", ui::RectEdgeBottom, {200, 660}, {200, 600}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto edge = add<ui::ScreenEdgePanGestureRecognizer>(*screen, "edge");
        edge->setEdges(c.edges);
        drag({c.from, c.to});
        EXPECT_EQ(!log.empty() && log.front() == "edge began", c.began);
        screen->removeGestureRecognizer(*edge);
    }
}

// The same dependency, pan waits for the edge pan, is declared in three ways. At x = 5 the edge
// pan wins and the pan logs nothing. At x = 100 the edge pan fails and only then may the pan
// begin. y = 300 lies inside the inner view, which spans y 200 to 400.
TEST_F(GestureTest, RecognisersWaitForTheFailureTheyRequire) {
    enum class How { Explicit, WaiterDelegate, RequiredDelegate };
    struct Case {
        const char* name;
        How how;
        Point from;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"explicit, edge wins", How::Explicit, {5, 300}, {"edge began", "edge ended"}},
        {"explicit, pan after edge failed", How::Explicit, {100, 300}, {"pan began", "pan ended"}},
        {"waiter's delegate, edge wins",
         How::WaiterDelegate,
         {5, 300},
         {"edge began", "edge ended"}},
        {"waiter's delegate, pan", How::WaiterDelegate, {100, 300}, {"pan began", "pan ended"}},
        {"required's delegate, edge wins",
         How::RequiredDelegate,
         {5, 300},
         {"edge began", "edge ended"}},
        {"required's delegate, pan", How::RequiredDelegate, {100, 300}, {"pan began", "pan ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The pan sits deeper and sees each move first; it must still wait for the edge pan.
        auto inner = std::make_shared<ui::View>(foundation::Rect{0, 200, 375, 200});
        screen->addSubview(inner);
        auto pan = add<ui::PanGestureRecognizer>(*inner, "pan");
        auto edge = add<ui::ScreenEdgePanGestureRecognizer>(*screen, "edge");
        auto panDelegate = std::make_shared<Delegate>();
        auto edgeDelegate = std::make_shared<Delegate>();
        pan->setDelegate(panDelegate);
        edge->setDelegate(edgeDelegate);
        switch (c.how) {
        case How::Explicit:
            pan->requireGestureRecognizerToFail(edge);
            break;
        case How::WaiterDelegate:
            panDelegate->waitFor = edge;
            break;
        case How::RequiredDelegate:
            edgeDelegate->makesWait = pan;
            break;
        }
        // A 40 point move to the right is enough for either recogniser to begin.
        drag({c.from, {c.from.x + 40, c.from.y}});
        EXPECT_EQ(log, c.expected);
        // Removing the inner view takes its pan recogniser with it, so only the screen's edge
        // recogniser must be removed by hand.
        inner->removeFromSuperview();
        screen->removeGestureRecognizer(*edge);
    }
}

// A tap with no movement makes the screen's pan fail. The button's tap, which waits for that
// failure, then ends before the button's touch-up.
TEST_F(GestureTest, TapWaitingForAPanFiresOnceThePanFails) {
    auto pan = add<ui::PanGestureRecognizer>(*screen, "pan");
    auto tap = add<ui::TapGestureRecognizer>(*button, "tap");
    tap->requireGestureRecognizerToFail(pan);
    tap->setCancelsTouchesInView(false);
    this->tap({150, 120});
    EXPECT_EQ(log, (std::vector<std::string>{"button down", "tap ended", "button up inside"}));
}

// The inner pan on the button sees the touch first and wins. The outer pan on the screen joins it
// only when its delegate allows simultaneous recognition. Without that it logs nothing at all.
TEST_F(GestureTest, OnlyOneRecogniserUnlessSimultaneousIsAllowed) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        log.clear();
        auto inner = add<ui::PanGestureRecognizer>(*button, "inner");
        auto outer = add<ui::PanGestureRecognizer>(*screen, "outer");
        auto delegate = std::make_shared<Delegate>();
        delegate->simultaneous = allowed;
        outer->setDelegate(delegate);
        drag({{150, 120}, {180, 120}});
        std::vector<std::string> expected = {"button down", "inner began", "button cancel"};
        if (allowed) {
            expected.push_back("outer began");
        }
        expected.push_back("inner ended");
        if (allowed) {
            expected.push_back("outer ended");
        }
        EXPECT_EQ(log, expected);
        button->removeGestureRecognizer(*inner);
        screen->removeGestureRecognizer(*outer);
    }
}

// A disabled pan gets no touches, so the drag reaches the button as if there were no recogniser.
TEST_F(GestureTest, DisabledRecogniserSeesNothing) {
    auto pan = add<ui::PanGestureRecognizer>(*screen, "pan");
    pan->setEnabled(false);
    drag({{150, 120}, {180, 120}, {190, 120}});
    EXPECT_EQ(log, (std::vector<std::string>{"button down", "button up inside"}));
}

} // namespace
