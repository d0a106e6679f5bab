/*
 * Checks how touches on a table's rows turn into highlighting, selection and scrolling, with the
 * Rows fixture logging each selection and scroll callback. A touch that begins on a row highlights
 * it until the touch is cancelled. A tap or a small wobble then selects the row, while a drag or
 * flick scrolls instead. Selection follows the index path rather than the cell, so a reused cell
 * shows it only while it displays that row. Taps on the table header, on a section header or on
 * space below the rows select nothing.
 */
#include "TableTesting.h"

#include <functional>

namespace {

using foundation::Color;
using foundation::Point;
using ui::IndexPath;
using ui::TableViewCell;
using ui::TableViewCellSelectionStyle;

// Whether the cell shows the grey of a touched or selected row.
bool showsGrey(const TableViewCell& cell) {
    const auto& views = cell.subviews();
    return std::any_of(views.begin(), views.end(), [](const auto& v) {
        // The test expects a visible subview of grey 217 for the Default style and none for the
        // None style.
        return !v->isHidden() && v->backgroundColor() == Color::grey(217);
    });
}

TEST_F(TableTest, ATapSelectsARowAndADragDoesNot) {
    struct Case {
        const char* name;
        TableViewCellSelectionStyle style;
        std::function<void(Point)> gesture;
        bool selects;
    };
    const std::vector<Case> cases = {
        {"tap", TableViewCellSelectionStyle::Default, [this](Point p) { tap(p); }, true},
        {"wobble", TableViewCellSelectionStyle::Default,
         [this](Point p) {
             // A 6-point diagonal move over 3 steps is small enough to still count as a tap.
             drag(p, {p.x + 6, p.y - 6}, 3);
         },
         true},
        {"drag", TableViewCellSelectionStyle::Default,
         [this](Point p) {
             drag(p, {p.x, p.y - 120}, 6);
         },
         false},
        {"flick", TableViewCellSelectionStyle::Default,
         [this](Point p) {
             flick(p, {p.x, p.y - 120}, 6);
         },
         false},
        {"tap without a selection style", TableViewCellSelectionStyle::None,
         [this](Point p) { tap(p); }, true},
    };
    rows->counts = {40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table for each case clears the offset and selection left by the previous case.
        makeTable();
        rows->selected.clear();
        auto cell = table->cellForRowAtIndexPath({0, 4});
        cell->setSelectionStyle(c.style);
        bool styled = c.style == TableViewCellSelectionStyle::Default;
        // Grey while the finger is down, until a drag takes the touch.
        send(centreOf({0, 4}), ui::TouchPhase::Began);
        EXPECT_TRUE(cell->isHighlighted());
        EXPECT_EQ(showsGrey(*cell), styled);
        // Cancelling the probe touch ends the highlight before the real gesture runs.
        send(centreOf({0, 4}), ui::TouchPhase::Cancelled);
        EXPECT_FALSE(cell->isHighlighted());

        c.gesture(centreOf({0, 4}));
        EXPECT_FALSE(cell->isHighlighted());
        const std::vector<IndexPath> selected =
            c.selects ? std::vector<IndexPath>{{0, 4}} : std::vector<IndexPath>{};
        EXPECT_EQ(rows->selected, selected);
        EXPECT_EQ(table->indexPathForSelectedRow().has_value(), c.selects);
        EXPECT_EQ(cell->isSelected(), c.selects);
        EXPECT_EQ(showsGrey(*cell), c.selects && styled);
        // Only the gestures that do not select move the content, since moving the finger 120
        // points up scrolls the table.
        EXPECT_EQ(table->contentOffset().y > 0, !c.selects);
        // Lets any deceleration from a flick finish before the next case.
        advance(5);
    }
}

TEST_F(TableTest, SelectionMovesStaysWithItsRowAndIsCleared) {
    rows->counts = {100};
    makeTable();
    tap(centreOf({0, 2}));
    tap(centreOf({0, 3}));
    EXPECT_EQ(rows->selected, (std::vector<IndexPath>{{0, 2}, {0, 3}}));
    // Selecting row 3 took the selection away from row 2, so one row is selected at a time.
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());

    // Scrolled away and back, the row is selected in whichever cell shows it.
    table->setContentOffset({0, 2000});
    // At offset 2000 the first rows shown are from row 45 on, so any cell reused from row 3 must
    // have dropped its selected state.
    for (const auto& cell : table->visibleCells()) {
        EXPECT_FALSE(cell->isSelected());
    }
    table->setContentOffset({0, 0});
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());

    table->deselectRowAtIndexPath({0, 3}, true);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 3})->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableTest, TouchesOutsideTheRowsSelectNothing) {
    rows->counts = {2, 2};
    rows->headerHeight = 40;
    makeTable();
    auto header = std::make_shared<ui::View>(foundation::Rect{0, 0, 375, 60});
    table->setTableHeaderView(header);
    window->layoutIfNeeded();
    // The table header, a section header, the empty space below the rows.
    for (Point p : {Point{100, 30}, Point{100, 80}, Point{100, 500}}) {
        SCOPED_TRACE(p.y);
        tap(p);
        EXPECT_TRUE(rows->selected.empty());
    }
    tap(centreOf({1, 1}));
    EXPECT_EQ(rows->selected, (std::vector<IndexPath>{{1, 1}}));
}

TEST_F(TableTest, TheTableDelegateHearsTheScrolling) {
    rows->counts = {100};
    makeTable();
    rows->scrolls = 0;
    flick({187, 600}, {187, 300});
    advance(5);
    // A flick moves the content over many frames, so the delegate hears well over ten callbacks.
    EXPECT_GT(rows->scrolls, 10);
    EXPECT_GT(table->contentOffset().y, 300);
}

} // namespace
