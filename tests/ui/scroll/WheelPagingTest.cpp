/*
 * Checks that wheel scrolling on a paging scroll view acts as one drag that, once the wheel rests,
 * settles on the nearest page, and that code or a finger can take that drag over. Each case builds
 * a fresh view with the fixture's makeScrollView, sets paging and a start offset, and clears the
 * shared callback log. It then feeds the wheel deltas through the fixture's advance clock,
 * advances three seconds, and checks the resting offset, the drag and deceleration flags and the
 * logged callbacks.
 */
#include "ScrollTesting.h"

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using ui::ScrollView;

const Rect kScreen{0, 0, 375, 667};

// Wheel events a tenth of a second apart on a view 375 x 667, then a rest.
TEST_F(ScrollTest, WheelOnAPagingViewSettlesOnTheNearestPageOnceItRests) {
    // Pages are the view's 375 width (or 667 height), so the rest is the page nearest where the
    // wheel left the content: for most of a page forward, 375 + 120 + 120 + 60 = 675 lies 75 from
    // 750 and 300 from 375, so it rests at 750; a little back, 750 − 120 = 630, returns to 750.
    // Content 4 × 375 wide makes 1125 the last page.
    struct Case {
        const char* name;
        Size content;
        bool paging;
        Point start;
        std::vector<Point> wheel;
        Point rest;
    };
    const std::vector<Case> cases = {
        {"a little forward goes back", {4 * 375, 667}, true, {375, 0}, {{100, 0}}, {375, 0}},
        {"most of a page forward",
         {4 * 375, 667},
         true,
         {375, 0},
         {{120, 0}, {120, 0}, {60, 0}},
         {750, 0}},
        {"most of a page back", {4 * 375, 667}, true, {750, 0}, {{-120, 0}, {-120, 0}}, {375, 0}},
        {"a little back goes forward again", {4 * 375, 667}, true, {750, 0}, {{-120, 0}}, {750, 0}},
        {"down the pages", {375, 3 * 667}, true, {0, 0}, {{0, 200}, {0, 200}}, {0, 667}},
        {"against the end, then back",
         {4 * 375, 667},
         true,
         {1125, 0},
         {{60, 0}, {-120, 0}},
         {1125, 0}},
        {"no paging stays where the wheel left it",
         {4 * 375, 667},
         false,
         {375, 0},
         {{100, 0}},
         {475, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = makeScrollView(kScreen, c.content);
        view->setPagingEnabled(c.paging);
        view->setContentOffset(c.start);
        log->clear();
        for (Point delta : c.wheel) {
            view->scrollByWheel(delta);
            advance(0.1);
        }
        Point left = view->contentOffset();
        // A paging view keeps the wheel's drag open until it rests; without paging no drag is left
        // running.
        EXPECT_EQ(view->isDragging(), c.paging);
        advance(3);
        EXPECT_EQ(view->contentOffset(), c.rest);
        EXPECT_FALSE(view->isDragging());
        EXPECT_FALSE(view->isDecelerating());
        // Without paging nothing settles, so the rest is where the wheel left it: 375 + 100 = 475.
        if (!c.paging) {
            EXPECT_EQ(left, c.rest);
        } else if (left != c.rest) {
            // One drag for the whole turn of the wheel, ending as a released drag does.
            EXPECT_EQ(log->summary(),
                      (std::vector<std::string>{
                          "willBeginDragging", "didScroll+", "didEndDragging decelerate",
                          "willBeginDecelerating", "didScroll+", "didEndDecelerating"}));
            EXPECT_EQ(log->offsets.back(), c.rest);
        } else {
            // When the wheel already left the content on a page, the drag ends with no
            // deceleration.
            EXPECT_EQ(log->summary(), (std::vector<std::string>{"willBeginDragging", "didScroll+",
                                                                "didEndDragging"}));
        }
        view->removeFromSuperview();
    }
}

TEST_F(ScrollTest, WheelDragOfAPagingViewEndsWhenCodeOrAFingerTakesOver) {
    auto view = makeScrollView(kScreen, {4 * 375, 667});
    view->setPagingEnabled(true);
    view->scrollByWheel({100, 0});

    // A set in code ends the drag where it puts the content.
    view->setContentOffset({200, 0});
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(log->summary(),
              (std::vector<std::string>{"willBeginDragging", "didScroll+", "didEndDragging"}));
    // Three seconds later 200 still holds, though it is no page: no settling follows a drag that
    // code ended.
    advance(3);
    EXPECT_EQ(view->contentOffset(), (Point{200, 0}));

    // A finger carries the wheel's drag on, and its release settles it.
    view->setContentOffset({375, 0});
    log->clear();
    view->scrollByWheel({100, 0});
    advance(0.05);
    // The finger moves the content 200 forward, so 375 + 100 + 200 = 675 is released nearer 750
    // than 375; the single willBeginDragging shows the finger joined the wheel's drag rather than
    // starting its own.
    drag({300, 300}, {100, 300});
    advance(3);
    EXPECT_EQ(view->contentOffset(), (Point{750, 0}));
    EXPECT_EQ(log->count("willBeginDragging"), 1);
    EXPECT_EQ(log->count("didEndDecelerating"), 1);
}

} // namespace
