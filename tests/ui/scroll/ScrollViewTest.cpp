/*
 * Tests ScrollView behaviour end to end through ScrollTest's window, manual clock and logging
 * delegate: the callbacks each kind of offset change produces, animated sets, drags, deceleration,
 * edge bouncing, paging, which nested scroll view takes a drag, cancelling a button's tap, the
 * wheel, disabled scrolling, insets, and timer cleanup on release. Most tests are tables whose
 * cases each make a fresh 375 by 667 scroll view, act on it, run the clock until motion ends,
 * check offsets, flags and the log, then remove the view and clear the log so the next case starts
 * alone.
 */
#include "ScrollTesting.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/views/Button.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using ui::ScrollView;

const Rect kScreen{0, 0, 375, 667};

// What the delegate hears for each kind of change; a run of scrollViewDidScroll is "didScroll+".
TEST_F(ScrollTest, DelegateHearsEachKindOfOffsetChangeAndNothingElse) {
    struct Case {
        const char* name;
        std::function<void(ScrollView&)> act;
        std::vector<std::string> expected;
        // At least this many scrollViewDidScroll calls.
        int scrolls = 0;
    };
    // Only offset changes reach the delegate: setting the current offset again, or changing
    // content size, frame, inset or layout while the offset stays 0, logs nothing; the wheel
    // reports as a drag with no deceleration.
    const std::vector<Case> cases = {
        {"set",
         [](ScrollView& v) {
             v.setContentOffset({0, 300});
         },
         {"didScroll+"},
         1},
        {"set to the same offset",
         [](ScrollView& v) {
             v.setContentOffset({0, 0});
         },
         {}},
        {"animated set",
         [](ScrollView& v) {
             v.setContentOffset({0, 300}, true);
         },
         {"didScroll+", "didEndScrollingAnimation"},
         10},
        {"drag",
         [this](ScrollView&) {
             drag({187, 500}, {187, 300});
         },
         {"willBeginDragging", "didScroll+", "didEndDragging"},
         5},
        {"flick",
         [this](ScrollView&) {
             flick({187, 500}, {187, 300});
         },
         {"willBeginDragging", "didScroll+", "didEndDragging decelerate", "willBeginDecelerating",
          "didScroll+", "didEndDecelerating"},
         20},
        {"wheel",
         [](ScrollView& v) {
             EXPECT_TRUE(v.scrollByWheel({0, 120}));
         },
         {"willBeginDragging", "didScroll+", "didEndDragging"},
         1},
        {"content size",
         [](ScrollView& v) {
             v.setContentSize({375, 5000});
         },
         {}},
        {"frame",
         [](ScrollView& v) {
             v.setFrame({10, 20, 300, 400});
         },
         {}},
        {"inset",
         [](ScrollView& v) {
             v.setContentInset({64, 0, 49, 0});
         },
         {}},
        {"layout", [this](ScrollView&) { window->layoutIfNeeded(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = makeScrollView(kScreen, {375, 2000});
        c.act(*view);
        // Five seconds lets every animation and deceleration finish, so the summary is complete
        // and neither flag is left set.
        advance(5);
        EXPECT_EQ(log->summary(), c.expected);
        // The minimum count shows that the animated set and the flick move over many frames rather
        // than jumping.
        EXPECT_GE(log->count("didScroll"), c.scrolls);
        EXPECT_FALSE(view->isDragging());
        EXPECT_FALSE(view->isDecelerating());
        view->removeFromSuperview();
        log->clear();
    }
}

TEST_F(ScrollTest, AnimatedSetEasesThereAndRetargetsFromWhereItIs) {
    auto view = makeScrollView(kScreen, {375, 2000});
    view->setContentOffset({0, 300}, true);
    // The animated set does not move the offset until a frame runs.
    EXPECT_EQ(view->contentOffset().y, 0);
    advance(0.15);
    double midway = view->contentOffset().y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 300);

    // Retargeting mid-way keeps the current offset and starts the new animation from there.
    view->setContentOffset({0, 100}, true);
    EXPECT_EQ(view->contentOffset().y, midway);
    advance(1.0 / 60);
    // The next frame starts from the current offset, not from the first animation's start.
    EXPECT_NEAR(view->contentOffset().y, midway, 5);
    advance(1);
    EXPECT_EQ(view->contentOffset(), (Point{0, 100}));
    // Only one end is reported: the interrupted animation to 300 ends without a callback.
    EXPECT_EQ(log->count("didEndScrollingAnimation"), 1);
    // Every frame moved the offset monotonically: up to the turn, then down to 100.
    auto top = std::max_element(log->offsets.begin(), log->offsets.end(),
                                [](Point a, Point b) { return a.y < b.y; });
    EXPECT_TRUE(
        std::is_sorted(log->offsets.begin(), top + 1, [](Point a, Point b) { return a.y < b.y; }));
    EXPECT_TRUE(
        std::is_sorted(top, log->offsets.end(), [](Point a, Point b) { return a.y > b.y; }));
}

TEST_F(ScrollTest, DragFollowsTheFingerFromWhereTheDragBegan) {
    auto view = makeScrollView(kScreen, {375, 2000});
    // The first move of 20 points begins the drag; the content follows the remaining 180.
    drag({187, 500}, {187, 300});
    EXPECT_EQ(view->contentOffset(), (Point{0, 180}));
    // Content no wider than the view: sideways movement does not scroll.
    drag({300, 500}, {100, 300});
    // Only the vertical 200 counts, again less the first 20, so 180 + 180 = 360.
    EXPECT_EQ(view->contentOffset(), (Point{0, 360}));
}

TEST_F(ScrollTest, DecelerationRunsOnTheClockAndEndsAtRest) {
    auto view = makeScrollView(kScreen, {375, 5000});
    // 20 points a frame: 1200 points per second when the finger lifts.
    flick({187, 600}, {187, 400});
    // The offset where the finger lifted; deceleration adds to it from there.
    double released = view->contentOffset().y;
    EXPECT_TRUE(view->isDecelerating());
    advance(0.25);
    double early = view->contentOffset().y;
    EXPECT_GT(early, released);
    EXPECT_TRUE(view->isDecelerating());
    // Ten seconds outlasts the deceleration, which ends by itself.
    advance(10);
    EXPECT_FALSE(view->isDecelerating());
    double rest = view->contentOffset().y;
    // v / (1000 ln(1/0.998)) is 599.4 points, less the tail below the stopping speed.
    EXPECT_NEAR(rest - released, 599.4, 10);
    EXPECT_EQ(log->count("didEndDecelerating"), 1);
    // Once at rest the offset does not move again.
    advance(1);
    EXPECT_EQ(view->contentOffset().y, rest);
}

TEST_F(ScrollTest, AFingerDownStopsTheDeceleration) {
    auto view = makeScrollView(kScreen, {375, 5000});
    flick({187, 600}, {187, 400});
    advance(0.2);
    // A touch-down during deceleration stops it at once and reports its end a single time.
    send({187, 300}, ui::TouchPhase::Began);
    double caught = view->contentOffset().y;
    EXPECT_FALSE(view->isDecelerating());
    EXPECT_EQ(log->count("didEndDecelerating"), 1);
    advance(1);
    // The offset stays where the finger caught it while the finger rests.
    EXPECT_EQ(view->contentOffset().y, caught);
    send({187, 300}, ui::TouchPhase::Ended);
}

TEST_F(ScrollTest, EdgesStretchWhenBouncingAndClampOtherwise) {
    struct Case {
        const char* name;
        bool bounces;
        Point from, to;
        Release release;
        double edge;
    };
    // Content 2000 high in a 667 view: offsets 0 ... 1333.
    const std::vector<Case> cases = {
        {"pulled down at the top", true, {187, 100}, {187, 400}, Release::Rest, 0},
        {"pulled down at the top", false, {187, 100}, {187, 400}, Release::Rest, 0},
        {"flicked past the top", true, {187, 100}, {187, 300}, Release::Flick, 0},
        {"flicked past the top", false, {187, 100}, {187, 300}, Release::Flick, 0},
        {"flicked past the bottom", true, {187, 600}, {187, 300}, Release::Flick, 1333},
        {"flicked past the bottom", false, {187, 600}, {187, 300}, Release::Flick, 1333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bounces ? ", bouncing" : ", not bouncing"));
        auto view = makeScrollView(kScreen, {375, 2000});
        view->setBounces(c.bounces);
        // Start at the top edge, or at 1200, from which the 300-point upward pull carries the
        // content toward the bottom edge at 1333.
        view->setContentOffset({0, c.edge == 0 ? 0.0 : 1200.0});
        log->clear();
        drag(c.from, c.to, 10, c.release);
        advance(5);
        // beyond gives how far a logged offset lay past the edge under test, -y at the top and y -
        // 1333 at the bottom; furthest keeps the largest and stays 0 if none went past.
        auto beyond = [&](Point p) { return c.edge == 0 ? -p.y : p.y - c.edge; };
        double furthest = 0;
        for (Point p : log->offsets) {
            furthest = std::max(furthest, beyond(p));
        }
        if (c.bounces) {
            // Past the edge, by less than the finger went.
            EXPECT_GT(furthest, 1);
            EXPECT_LT(furthest, std::abs(c.to.y - c.from.y));
        } else {
            // Without bouncing every offset is clamped to the edge.
            EXPECT_EQ(furthest, 0);
        }
        // Either way the view comes to rest on the edge.
        EXPECT_EQ(view->contentOffset(), (Point{0, c.edge}));
        EXPECT_FALSE(view->isDecelerating());
        view->removeFromSuperview();
        log->clear();
    }
}

TEST_F(ScrollTest, PagingSettlesOnAPage) {
    struct Case {
        const char* name;
        int startPage;
        double moved; // finger movement to the left, in points
        Release release;
        bool bounces;
        int page;
    };
    const std::vector<Case> cases = {
        {"short slow drag springs back", 0, 150, Release::Rest, true, 0},
        {"past half a page", 0, 220, Release::Rest, true, 1},
        {"short flick turns the page", 0, 60, Release::Flick, true, 1},
        {"short flick back", 2, -60, Release::Flick, true, 1},
        {"long fast drag turns one page", 1, 340, Release::Flick, true, 2},
        {"flick at the last page", 3, 100, Release::Flick, false, 3},
        {"flick at the first page", 0, -100, Release::Flick, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four pages 375 wide; offsets run 0 to 1125 in steps of 375.
        auto view = makeScrollView(kScreen, {4 * 375, 667});
        view->setPagingEnabled(true);
        view->setBounces(c.bounces);
        view->setContentOffset({c.startPage * 375.0, 0});
        log->clear();
        // Starting at 360 for a leftward move or 15 for a rightward one keeps the finger on the
        // 375-wide screen.
        Point from{c.moved > 0 ? 360.0 : 15.0, 300};
        // With 10 steps the first move begins the drag, so a 150 move shifts the content 135,
        // under half a page (187.5), and 220 shifts it 198, over it; a flick turns the page
        // however short it is, and at most one page however long.
        drag(from, {from.x - c.moved, 300}, 10, c.release);
        advance(3);
        EXPECT_EQ(view->contentOffset(), (Point{c.page * 375.0, 0}));
        EXPECT_FALSE(view->isDecelerating());
        // A case decelerates at most once, and each start of deceleration is matched by an end.
        EXPECT_LE(log->count("didEndDecelerating"), 1);
        EXPECT_EQ(log->count("didEndDecelerating"), log->count("willBeginDecelerating"));
        // With bouncing the offset may pass an edge by up to a page; without it, it stays within 0
        // to 1125.
        for (Point p : log->offsets) {
            EXPECT_GE(p.x, c.bounces ? -375 : 0);
            EXPECT_LE(p.x, c.bounces ? 4 * 375 : 3 * 375);
        }
        view->removeFromSuperview();
        log->clear();
    }
}

// A vertical list holding a horizontal pager 200 high at its top, and a short list beside it.
class NestedScrollTest : public ScrollTest {
protected:
    // outer scrolls vertically over 3000; the pager scrolls only sideways; shortList's 150 content
    // is shorter than its 200 frame, so it can move only by bouncing; longList scrolls 840
    // vertically.
    void SetUp() override {
        ScrollTest::SetUp();
        outer = makeScrollView(kScreen, {375, 3000});
        pager = std::make_shared<ScrollView>(Rect{0, 0, 375, 200});
        pager->setContentSize({4 * 375, 200});
        pager->setPagingEnabled(true);
        outer->addSubview(pager);
        shortList = std::make_shared<ScrollView>(Rect{0, 300, 375, 200});
        shortList->setContentSize({375, 150});
        outer->addSubview(shortList);
        longList = std::make_shared<ScrollView>(Rect{0, 500, 375, 160});
        longList->setContentSize({375, 1000});
        outer->addSubview(longList);
    }

    std::shared_ptr<ScrollView> outer, pager, shortList, longList;
};

TEST_F(NestedScrollTest, ADragGoesToTheInnermostViewThatScrollsAlongIt) {
    struct Case {
        const char* name;
        Point from, to;
        bool shortListBounces;
        ScrollView* moved;
    };
    // Each case names the one view whose offset and dragging flag should change, or none: a
    // sideways drag over the short list finds no view that scrolls sideways there, and an upward
    // drag on the pager goes to outer.
    const std::vector<Case> cases = {
        {"sideways on the pager", {300, 100}, {100, 110}, true, pager.get()},
        {"up on the pager", {200, 150}, {210, 50}, true, outer.get()},
        {"up on the long list", {200, 640}, {200, 520}, true, longList.get()},
        {"up on a short list that bounces", {200, 450}, {200, 330}, true, shortList.get()},
        {"up on a short list that does not", {200, 450}, {200, 330}, false, outer.get()},
        {"sideways on the list", {300, 400}, {100, 400}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shortList->setBounces(c.shortListBounces);
        // alwaysBounceVertical lets the short list take a vertical drag despite its short content,
        // but the cases expect that only while bouncing is on.
        shortList->setAlwaysBounceVertical(true);
        for (auto* v : {outer.get(), pager.get(), shortList.get(), longList.get()}) {
            // Offsets are reset every case, so a non-zero offset marks only the view this drag
            // moved.
            v->setContentOffset({0, 0});
        }
        // Hold the drag at its end so that nothing springs back before the check.
        send(c.from, ui::TouchPhase::Began);
        for (int i = 1; i <= 5; ++i) {
            advance(1.0 / 60);
            double t = i / 5.0;
            send({c.from.x + (c.to.x - c.from.x) * t, c.from.y + (c.to.y - c.from.y) * t},
                 ui::TouchPhase::Moved);
        }
        for (auto* v : {outer.get(), pager.get(), shortList.get(), longList.get()}) {
            // The frame's y names the failing view in the message.
            EXPECT_EQ(v->contentOffset() != Point{}, v == c.moved) << v->frame().y();
            EXPECT_EQ(v->isDragging(), v == c.moved);
        }
        send(c.to, ui::TouchPhase::Ended);
        // Lift and let any spring-back settle before the next case.
        advance(3);
    }
}

TEST_F(ScrollTest, ADragThatStartsOnAButtonCancelsItsTap) {
    struct Case {
        const char* name;
        Point to;
        bool scrolled;
        std::vector<std::string> button;
    };
    // Every drag starts at 150, 125 inside the button at 100 to 200 by 100 to 150. A 5, 5 wobble
    // does not start a scroll, so the button gets its tap; moving 85 up scrolls the content and
    // cancels the button's touch.
    const std::vector<Case> cases = {
        {"tap", {150, 125}, false, {"down", "up inside"}},
        {"small wobble", {155, 130}, false, {"down", "up inside"}},
        {"drag", {150, 40}, true, {"down", "cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = makeScrollView(kScreen, {375, 2000});
        auto button = std::make_shared<ui::Button>();
        button->setFrame({100, 100, 100, 50});
        view->addSubview(button);
        std::vector<std::string> events;
        button->addTarget([&](ui::Control&) { events.push_back("down"); },
                          ui::ControlEventTouchDown);
        button->addTarget([&](ui::Control&) { events.push_back("up inside"); },
                          ui::ControlEventTouchUpInside);
        button->addTarget([&](ui::Control&) { events.push_back("cancel"); },
                          ui::ControlEventTouchCancel);
        // Four steps a frame apart, then a 0.2 rest before the lift.
        drag({150, 125}, c.to, 4);
        advance(3);
        EXPECT_EQ(events, c.button);
        EXPECT_EQ(view->contentOffset().y > 0, c.scrolled);
        // The button is never left highlighted, whether tapped or cancelled.
        EXPECT_FALSE(button->isHighlighted());
        view->removeFromSuperview();
    }
}

TEST_F(ScrollTest, WheelMovesWithinTheContentAlongItsMainDirection) {
    struct Case {
        const char* name;
        Point start;
        Point delta;
        bool moved;
        Point offset;
    };
    // Content 2000 high and as wide as the view.
    const std::vector<Case> cases = {
        {"down", {0, 0}, {0, 120}, true, {0, 120}},
        {"up at the top", {0, 0}, {0, -120}, false, {0, 0}},
        {"down past the end", {0, 1300}, {0, 120}, true, {0, 1333}},
        {"down at the end", {0, 1333}, {0, 120}, false, {0, 1333}},
        {"sideways", {0, 500}, {120, 10}, false, {0, 500}},
        {"mostly down", {0, 500}, {30, 120}, true, {0, 620}},
    };
    // Offsets run 0 to 2000 - 667 = 1333; a turn past the end clamps there and counts as moved,
    // one already at an end returns false. A delta more sideways than down does not scroll, not
    // even by its vertical part, while a mostly downward one drops its sideways part.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = makeScrollView(kScreen, {375, 2000});
        view->setContentOffset(c.start);
        log->clear();
        // scrollByWheel reports whether the offset changed, and the delegate hears nothing when it
        // did not.
        EXPECT_EQ(view->scrollByWheel(c.delta), c.moved);
        EXPECT_EQ(view->contentOffset(), c.offset);
        EXPECT_EQ(log->events.empty(), !c.moved);
        view->removeFromSuperview();
    }
}

TEST_F(ScrollTest, DisabledScrollingTakesNoDragOrWheel) {
    auto view = makeScrollView(kScreen, {375, 2000});
    view->setScrollEnabled(false);
    // A disabled view ignores both touches and the wheel and logs nothing.
    flick({187, 500}, {187, 300});
    EXPECT_FALSE(view->scrollByWheel({0, 100}));
    advance(3);
    EXPECT_EQ(view->contentOffset(), (Point{}));
    EXPECT_TRUE(log->events.empty());
    // Setting the offset directly still works while scrolling is disabled.
    view->setContentOffset({0, 50});
    EXPECT_EQ(view->contentOffset(), (Point{0, 50}));
}

TEST_F(ScrollTest, InsetsWidenTheRange) {
    auto view = makeScrollView(kScreen, {375, 2000});
    // Insets of 64 above and 49 below widen the offsets to -64 through 2000 + 49 - 667 = 1382.
    view->setContentInset({64, 0, 49, 0});
    view->setBounces(false);
    view->setContentOffset({0, -64});
    // Pulling down at the top edge of the insets stays there.
    drag({187, 100}, {187, 300});
    EXPECT_EQ(view->contentOffset(), (Point{0, -64}));
    view->setContentOffset({0, 1300});
    // From 1300 the flick runs the content to the end and, with bouncing off, stops at 1382
    // without passing it.
    flick({187, 600}, {187, 200});
    advance(5);
    EXPECT_EQ(view->contentOffset(), (Point{0, 2000 + 49 - 667}));
}

TEST_F(ScrollTest, ReleasingTheScrollViewMidAnimationStopsItsTimer) {
    auto view = makeScrollView(kScreen, {375, 2000});
    view->setContentOffset({0, 300}, true);
    advance(0.1);
    view->removeFromSuperview();
    // The weak pointer shows that the running animation does not keep the view alive once it has
    // left the window.
    std::weak_ptr<ScrollView> weak = view;
    view.reset();
    EXPECT_TRUE(weak.expired());
    // Advancing past the animation's end must leave no timer from the released view.
    advance(1);
    EXPECT_FALSE(loop().secondsUntilNextTimer().has_value());
}

} // namespace
