/*
 * Tests scroll indicator bars at three levels: their frames computed from a view's size, content
 * size, inset, offset and which bars are on; their alpha as a function of the time since they were
 * shown and whether the content is moving; and, through ScrollTest's window and manual clock, when
 * a real scroll view shows and fades them. The geometry and fade tables call ScrollIndicator
 * directly, with no view or run loop. The view-level tests also require that no timer is left on
 * the loop once the bars have faded or were never shown.
 */
#include "platform/ui/scroll/ScrollIndicator.h"

#include "ScrollTesting.h"

#include <functional>
#include <optional>
#include <sstream>

namespace {

using foundation::EdgeInsets;
using foundation::Point;
using foundation::Rect;
using foundation::Size;
using ui::ScrollIndicator;
using ui::ScrollView;

// The same frame as ScrollTest's window, so a scroll view made with it fills the window.
const Rect kScreen{0, 0, 375, 667};

// Formats a bar for failure messages; an absent bar prints as none.
std::string describe(const std::optional<Rect>& r) {
    if (!r) {
        return "none";
    }
    std::ostringstream out;
    out << "(" << r->x() << ", " << r->y() << ", " << r->width() << ", " << r->height() << ")";
    return out.str();
}

::testing::AssertionResult sameBar(const std::optional<Rect>& actual,
                                   const std::optional<Rect>& expected) {
    // Bars match only if both are present or both absent; present ones then match when all four
    // components agree within 1e-6, since expected values such as 195 * 200 / 264 are not exact in
    // floating point.
    bool same = actual.has_value() == expected.has_value();
    if (same && actual) {
        const double a[] = {actual->x(), actual->y(), actual->width(), actual->height()};
        const double e[] = {expected->x(), expected->y(), expected->width(), expected->height()};
        for (int i = 0; i < 4; ++i) {
            same = same && std::abs(a[i] - e[i]) < 1e-6;
        }
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << describe(actual) << ", expected " << describe(expected);
}

// A view 100 wide and 200 high. A bar is 2.5 thick and 2.5 in from the edges: the vertical one
// at x 95 on a track from y 2.5 that is 195 long (190 with a horizontal bar below it), the
// horizontal one at y 195 on a track from x 2.5 that is 95 long (90 with both).
TEST(ScrollIndicatorGeometry, BarsShowTheVisibleAndScrolledFractions) {
    struct Case {
        const char* name;
        Size content;
        Point offset;
        // Each holds the expected bar, or nothing where no bar shows, as when the content is no
        // larger than the view.
        std::optional<Rect> horizontal;
        std::optional<Rect> vertical;
        EdgeInsets inset = {};
        bool showsHorizontal = true;
        bool showsVertical = true;
    };
    // For content 800 high the bar is 195 / 4 = 48.75 long and moves over the 146.25 left of the
    // track, so offset 300 of the 600 range puts it 73.125 down. Pulling past an edge shortens it
    // by the overshoot: 20 at the top gives 28.75, and 30 past the bottom gives 18.75 pinned at
    // 197.5 - 18.75 = 178.75, down to a floor of 7. A bar that would be 1.95 long is held at 36,
    // and overshoot shortens that instead, to 26. A 64 top inset makes the content 264 with
    // offsets -64 to 0.
    const std::vector<Case> cases = {
        // A quarter of the content is visible: a quarter of the track.
        {"top", {100, 800}, {0, 0}, {}, Rect{95, 2.5, 2.5, 48.75}},
        {"halfway", {100, 800}, {0, 300}, {}, Rect{95, 2.5 + 73.125, 2.5, 48.75}},
        {"bottom", {100, 800}, {0, 600}, {}, Rect{95, 2.5 + 146.25, 2.5, 48.75}},
        {"pulled past the top", {100, 800}, {0, -20}, {}, Rect{95, 2.5, 2.5, 28.75}},
        {"pulled past the bottom", {100, 800}, {0, 630}, {}, Rect{95, 178.75, 2.5, 18.75}},
        {"pulled far past the top", {100, 800}, {0, -300}, {}, Rect{95, 2.5, 2.5, 7}},
        {"long content keeps the minimum length", {100, 20000}, {0, 0}, {}, Rect{95, 2.5, 2.5, 36}},
        {"long content at the bottom", {100, 20000}, {0, 19800}, {}, Rect{95, 161.5, 2.5, 36}},
        {"long content pulled past the top", {100, 20000}, {0, -10}, {}, Rect{95, 2.5, 2.5, 26}},
        {"insets make the content larger",
         {100, 200},
         {0, -64},
         {},
         Rect{95, 2.5, 2.5, 195 * 200.0 / 264},
         EdgeInsets{64, 0, 0, 0}},
        {"insets count in the scrolled fraction",
         {100, 200},
         {0, 0},
         {},
         Rect{95, 2.5 + 195 - 195 * 200.0 / 264, 2.5, 195 * 200.0 / 264},
         EdgeInsets{64, 0, 0, 0}},
        {"sideways", {400, 200}, {150, 0}, Rect{2.5 + 29.5, 195, 36, 2.5}, {}},
        {"both axes leave the corner free",
         {400, 800},
         {0, 0},
         Rect{2.5, 195, 36, 2.5},
         Rect{95, 2.5, 2.5, 47.5}},
        {"both axes at their ends",
         {400, 800},
         {300, 600},
         Rect{56.5, 195, 36, 2.5},
         Rect{95, 145, 2.5, 47.5}},
        {"vertical bar off", {400, 800}, {0, 0}, Rect{2.5, 195, 36, 2.5}, {}, {}, true, false},
        {"horizontal bar off", {400, 800}, {0, 0}, {}, Rect{95, 2.5, 2.5, 48.75}, {}, false, true},
        {"content as large as the view", {100, 200}, {0, 0}, {}, {}},
        {"content smaller than the view", {50, 100}, {0, 0}, {}, {}},
    };
    // Sideways, content 400 wide in the 100 view shows a quarter of the 95 track, 23.75, raised to
    // 36; offset 150 is half of the 300 range, so the bar starts half of 95 - 36 = 59 in, at 2.5 +
    // 29.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is 100 by 200 in every case; only content, inset, offset and the bar flags
        // vary.
        ScrollIndicator::Bars bars = ScrollIndicator::bars(
            {{100, 200}, c.content, c.inset, c.offset, c.showsHorizontal, c.showsVertical});
        EXPECT_TRUE(sameBar(bars.horizontal, c.horizontal));
        EXPECT_TRUE(sameBar(bars.vertical, c.vertical));
    }
}

TEST(ScrollIndicatorFade, HoldsThenFadesUnlessMoving) {
    struct Case {
        const char* name;
        std::optional<double> shownAt;
        double now;
        bool moving;
        double alpha;
    };
    // Shown at 10, the bar holds full until 10.5 and then fades linearly over 0.25, so 10.625 is
    // halfway at 0.5 and 10.75 is gone; moving keeps it at 1 however long ago it was shown, but a
    // bar never shown stays at 0 even while moving.
    const std::vector<Case> cases = {
        {"never shown", std::nullopt, 0, false, 0},
        {"never shown while a drag begins", std::nullopt, 0, true, 0},
        {"just shown", 10, 10, false, 1},
        {"end of the hold", 10, 10.5, false, 1},
        {"halfway through the fade", 10, 10.625, false, 0.5},
        {"faded", 10, 10.75, false, 0},
        {"long after", 10, 100, false, 0},
        {"moving keeps it", 10, 100, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh indicator per case, so no earlier show carries over.
        ScrollIndicator indicator;
        if (c.shownAt) {
            indicator.show(*c.shownAt);
        }
        EXPECT_NEAR(indicator.alpha(c.now, c.moving), c.alpha, 1e-9);
    }
}

// Every kind of motion shows the bars while it lasts; they fade once it ends, and the loop is
// left with no timer.
TEST_F(ScrollTest, IndicatorsShowWhileTheContentMovesAndFadeAfter) {
    struct Case {
        const char* name;
        std::function<void(ScrollView&)> act;
        bool moving;
    };
    const std::vector<Case> cases = {
        {"set",
         [](ScrollView& v) {
             v.setContentOffset({0, 300});
         },
         false},
        {"animated set",
         [](ScrollView& v) {
             v.setContentOffset({0, 300}, true);
         },
         true},
        {"wheel",
         [](ScrollView& v) {
             v.scrollByWheel({0, 120});
         },
         false},
        {"flick",
         [this](ScrollView&) {
             flick({187, 500}, {187, 300});
         },
         true},
        {"pull past the top",
         [this](ScrollView&) {
             drag({187, 100}, {187, 400});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Content 2000 high in the 667 view scrolls vertically, so a vertical bar exists; alpha
        // starts at 0 before any motion.
        auto view = makeScrollView(kScreen, {375, 2000});
        EXPECT_EQ(view->scrollIndicatorAlpha(), 0);
        c.act(*view);
        // After one frame every kind of motion has the bars fully shown.
        advance(1.0 / 60);
        EXPECT_EQ(view->scrollIndicatorAlpha(), 1);
        if (c.moving) {
            advance(0.2);
            EXPECT_EQ(view->scrollIndicatorAlpha(), 1);
        }
        // Five seconds outlasts every motion, the hold and the fade, so alpha is 0 and the loop
        // must hold no timer left by the indicator or the motion.
        advance(5);
        EXPECT_EQ(view->scrollIndicatorAlpha(), 0);
        EXPECT_FALSE(loop().secondsUntilNextTimer().has_value());
        // Removing the view leaves the window empty for the next case's fresh view.
        view->removeFromSuperview();
    }
}

TEST_F(ScrollTest, IndicatorsFadeFromTheLastMotion) {
    auto view = makeScrollView(kScreen, {375, 2000});
    view->scrollByWheel({0, 60});
    // The first turn at time 0 would start fading at 0.5; the second at 0.4 restarts the hold, so
    // at 0.8 the bars are still full.
    advance(0.4);
    // Another turn of the wheel starts the hold again.
    view->scrollByWheel({0, 60});
    advance(0.4);
    EXPECT_EQ(view->scrollIndicatorAlpha(), 1);
    // Now 0.625 after the second turn: 0.125 into the 0.25 fade that began at 0.9, so alpha is
    // 0.5.
    advance(0.225);
    EXPECT_NEAR(view->scrollIndicatorAlpha(), 0.5, 1e-6);
    // 0.755 after the second turn is past the fade's end at 0.75.
    advance(0.13);
    EXPECT_EQ(view->scrollIndicatorAlpha(), 0);

    // A finger holding the content still keeps them; the fade starts when it lifts.
    send({187, 500}, ui::TouchPhase::Began);
    for (double y : {480.0, 460.0, 440.0}) {
        advance(1.0 / 60);
        send({187, y}, ui::TouchPhase::Moved);
    }
    // Two seconds with the finger down and no movement far exceeds hold plus fade, yet the bars
    // stay.
    advance(2);
    EXPECT_EQ(view->scrollIndicatorAlpha(), 1);
    send({187, 440}, ui::TouchPhase::Ended);
    // The 0.5 hold counts from the lift: 0.45 is inside it, and 0.76 is past hold and fade.
    advance(0.45);
    EXPECT_EQ(view->scrollIndicatorAlpha(), 1);
    advance(0.31);
    EXPECT_EQ(view->scrollIndicatorAlpha(), 0);
}

TEST_F(ScrollTest, NoIndicatorShowsWhereNoBarWould) {
    struct Case {
        const char* name;
        Size content;
        bool shows;
    };
    // Content equal to the view gives no bar to show, and turning both bars off hides them, so the
    // offset change leaves alpha at 0 either way.
    const std::vector<Case> cases = {
        {"content no larger than the view", {375, 667}, true},
        {"bars turned off", {375, 2000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = makeScrollView(kScreen, c.content);
        view->setShowsVerticalScrollIndicator(c.shows);
        view->setShowsHorizontalScrollIndicator(c.shows);
        view->setContentOffset({0, 100});
        EXPECT_EQ(view->scrollIndicatorAlpha(), 0);
        // Nothing shown also means no fade timer is scheduled.
        EXPECT_FALSE(loop().secondsUntilNextTimer().has_value());
        view->removeFromSuperview();
    }
}

} // namespace
