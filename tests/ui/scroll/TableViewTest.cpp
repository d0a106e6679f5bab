/*
 * Exercises the table's layout arithmetic on a 375 by 667 table whose rows default to 44 points:
 * reuse of cells while scrolling, where row heights come from, floating section headers and
 * footers, reloads, table header and footer views, scrolling to a row, and hit-testing points.
 * Most tests set rows->counts and then call makeTable, so the new table is laid out with those
 * counts. Expected values are worked out from the row, header and footer heights of each case, so
 * a change to any default height shifts most of them.
 */
#include "TableTesting.h"

#include <cmath>

namespace {

using foundation::Point;
using foundation::Rect;
using ui::IndexPath;
using ui::TableViewScrollPosition;
using ui::TableViewStyle;

TEST_F(TableTest, ScrollingAThousandRowsReusesTheCellsOnScreen) {
    rows->counts = {1000};
    makeTable();
    rows->scrolls = 0;
    std::size_t mostVisible = 0;
    int steps = 0;
    // 43333 is the last offset: 1000 rows of 44 less the 667-point screen.
    for (double y = 0; y <= 1000 * 44 - 667; y += 10, ++steps) {
        table->setContentOffset({0, y});
        auto paths = table->indexPathsForVisibleRows();
        ASSERT_FALSE(paths.empty());
        mostVisible = std::max(mostVisible, paths.size());
        // The rows from the top edge to the bottom edge, in order, each cell where its row is.
        ASSERT_LE(table->rectForRowAtIndexPath(paths.front()).y(), y);
        ASSERT_GT(table->rectForRowAtIndexPath(paths.front()).maxY(), y);
        // The last visible row reaches the bottom edge, so no gap is left.
        ASSERT_GE(table->rectForRowAtIndexPath(paths.back()).maxY(), y + 667);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            ASSERT_EQ(paths[i], (IndexPath{0, paths.front().row + static_cast<int>(i)}));
            auto cell = table->cellForRowAtIndexPath(paths[i]);
            ASSERT_EQ(cell->tag(), Rows::tagOf(paths[i]));
            ASSERT_EQ(cell->frame(), table->rectForRowAtIndexPath(paths[i]));
            ASSERT_FALSE(cell->isHidden());
        }
        // At most two cells beyond the visible ones may sit pooled among the table's subviews.
        ASSERT_LE(cellSubviews(), static_cast<int>(paths.size()) + 2);
    }
    EXPECT_EQ(table->indexPathsForVisibleRows().back().row, 999);
    // 667 is 15 rows and 7 points, so 17 rows overlap the screen when the top row shows 7 points
    // or less; offset 40 shows rows 0 through 16.
    EXPECT_EQ(mostVisible, 17u);
    EXPECT_LE(created, static_cast<int>(mostVisible) + 1);
    // The first step sets offset 0, where the table already is, and is expected to report no
    // scroll.
    EXPECT_EQ(rows->scrolls, steps - 1);
    // Row 0 is off screen at the end, so the table has no cell for it.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
}

TEST_F(TableTest, CellsWithoutAReuseIdentifierLeaveTheTable) {
    rows->counts = {200};
    rows->reuse = false;
    makeTable();
    for (double y = 0; y <= 2000; y += 25) {
        table->setContentOffset({0, y});
        // Cells made without an identifier are not pooled, so the table's cell subviews are only
        // the visible ones.
        ASSERT_EQ(cellSubviews(), static_cast<int>(table->visibleCells().size()));
    }
}

TEST_F(TableTest, HeightsComeFromTheDelegateWhenItAnswers) {
    struct Case {
        const char* name;
        TableViewStyle style;
        // none: no delegate; "silent": one that answers nothing; "rows": the rows' answers.
        std::string delegate;
        std::map<int, double> answered;
        std::optional<double> headerHeight;
        double tableRowHeight;
        std::vector<double> tops;
        double contentHeight;
    };
    // Grouped tables without header or footer heights use 18 points for each: 18 + 4 × 44 + 18 =
    // 212. With a 40-point header and row 0 answered as 50, rows start at 40, 90, 134 and 178, and
    // the content ends at 222 + 18 = 240.
    const std::vector<Case> cases = {
        {"no delegate", TableViewStyle::Plain, "none", {}, {}, 44, {0, 44, 88, 132}, 176},
        {"a delegate answering nothing",
         TableViewStyle::Plain,
         "silent",
         {},
         {},
         44,
         {0, 44, 88, 132},
         176},
        {"one row answered",
         TableViewStyle::Plain,
         "rows",
         {{1, 100}},
         {},
         44,
         {0, 44, 144, 188},
         232},
        {"the table's row height",
         TableViewStyle::Plain,
         "rows",
         {},
         {},
         60,
         {0, 60, 120, 180},
         240},
        {"grouped spacing", TableViewStyle::Grouped, "none", {}, {}, 44, {18, 62, 106, 150}, 212},
        {"grouped with a header height",
         TableViewStyle::Grouped,
         "rows",
         {{0, 50}},
         40,
         44,
         {40, 90, 134, 178},
         240},
    };
    // A base delegate with no overrides, to show that a delegate that answers nothing falls back
    // to the table's row height.
    auto silent = std::make_shared<ui::TableViewDelegate>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows->counts = {4};
        rows->rowHeights = c.answered;
        rows->headerHeight = c.headerHeight;
        makeTable(c.style);
        table->setRowHeight(c.tableRowHeight);
        if (c.delegate == "none") {
            // The "rows" cases keep the Rows delegate that makeTable set.
            table->setDelegate({});
        } else if (c.delegate == "silent") {
            table->setDelegate(silent);
        }
        window->layoutIfNeeded();
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(table->rectForRowAtIndexPath({0, row}).y(), c.tops[row]) << row;
            EXPECT_EQ(table->cellForRowAtIndexPath({0, row})->frame().y(), c.tops[row]) << row;
        }
        EXPECT_EQ(table->contentSize().height, c.contentHeight);
        EXPECT_EQ(table->contentSize().width, 375);
    }
}

TEST_F(TableTest, SectionHeadersAndFootersFloatInThePlainStyleOnly) {
    struct Placement {
        bool header;
        int section;
        // NAN: not on screen.
        double y;
    };
    struct Case {
        const char* name;
        TableViewStyle style;
        std::optional<double> header, footer;
        double offset;
        std::vector<Placement> placements;
    };
    // A NaN y marks a view the table must not have.
    const double none = NAN;
    // Ten rows of 44 per section; with 30 and 20 for header and footer a section is 490 high.
    const std::vector<Case> cases = {
        {"plain at the top",
         TableViewStyle::Plain,
         30,
         20,
         0,
         {{true, 0, 0}, {false, 0, 470}, {true, 1, 490}, {false, 1, 647}, {true, 2, none}}},
        {"plain in the second section",
         TableViewStyle::Plain,
         30,
         20,
         600,
         {{true, 0, none},
          {false, 0, none},
          {true, 1, 600},
          {false, 1, 960},
          {true, 2, 980},
          {false, 2, 1247}}},
        {"grouped in the second section",
         TableViewStyle::Grouped,
         30,
         20,
         600,
         {{true, 1, none}, {false, 1, 960}, {true, 2, 980}, {false, 2, none}}},
        {"plain without heights has none",
         TableViewStyle::Plain,
         {},
         {},
         0,
         {{true, 0, none}, {false, 0, none}, {true, 1, none}}},
        {"grouped without heights",
         TableViewStyle::Grouped,
         {},
         {},
         0,
         {{true, 0, 0}, {false, 0, 458}, {true, 1, 476}}},
    };
    // At offset 600 in the plain style, section 1's header floats at the top edge and section 2's
    // footer is pinned at 600 + 667 − 20 = 1247; in the grouped style, section 1's header (490 to
    // 520) is simply off screen. Without heights the plain style shows no section views, while the
    // grouped one uses 18 points, so section 0's footer sits at 18 + 440 = 458.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows->counts = {10, 10, 10};
        rows->headerHeight = c.header;
        rows->footerHeight = c.footer;
        rows->asked.clear();
        makeTable(c.style);
        table->setContentOffset({0, c.offset});
        for (const Placement& p : c.placements) {
            SCOPED_TRACE((p.header ? "header " : "footer ") + std::to_string(p.section));
            auto view = p.header ? table->headerViewForSection(p.section)
                                 : table->footerViewForSection(p.section);
            if (std::isnan(p.y)) {
                EXPECT_EQ(view, nullptr);
                continue;
            }
            ASSERT_NE(view, nullptr);
            // 18 is the height a grouped table gives a header or footer whose height is not
            // answered.
            double height = p.header ? c.header.value_or(18) : c.footer.value_or(18);
            EXPECT_EQ(view->frame(), (Rect{0, p.y, 375, height}));
            EXPECT_EQ(view->superview(), table);
        }
        // A plain table without header heights never asks the data source for the views.
        if (!c.header && c.style == TableViewStyle::Plain) {
            EXPECT_TRUE(rows->asked.empty());
        }
        // Headers and footers lie above the cells.
        auto& subviews = table->subviews();
        // Finds the first subview that is not a cell; every subview after it must also be a
        // non-cell, so section views are stacked above all cells.
        auto firstSectionView = std::find_if(subviews.begin(), subviews.end(), [](const auto& v) {
            return !dynamic_cast<ui::TableViewCell*>(v.get());
        });
        EXPECT_TRUE(std::all_of(firstSectionView, subviews.end(), [](const auto& v) {
            return !dynamic_cast<ui::TableViewCell*>(v.get());
        }));
    }
}

TEST_F(TableTest, SectionViewsAreAskedForOnceWhileOnScreen) {
    rows->counts = {10, 10, 10};
    rows->headerHeight = 30;
    makeTable();
    rows->asked.clear();
    for (double y = 0; y <= 250; y += 10) {
        table->setContentOffset({0, y});
    }
    // Each section is 470 high (30 + 10 × 44); section 2's header at 940 stays below the screen
    // until the offset passes 273, so scrolling to 250 asks for nothing new.
    EXPECT_TRUE(rows->asked.empty());
    table->setContentOffset({0, 2000});
    table->setContentOffset({0, 0});
    // After the jump away, returning to the top asks for headers 0 and 1 again, in order.
    EXPECT_EQ(rows->asked, (std::vector<std::string>{"header 0", "header 1"}));
}

TEST_F(TableTest, ReloadDataReadsTheDataAgain) {
    rows->counts = {50};
    makeTable();
    table->setContentOffset({0, 100});
    tap(centreOf({0, 5}));
    ASSERT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 5}));
    int madeBefore = created;

    rows->counts = {12};
    rows->generation = 1;
    // Generation 1 changes every tag, so a cell not refilled from the new data would keep an old
    // tag.
    table->reloadData();
    EXPECT_EQ(table->numberOfRowsInSection(0), 12);
    EXPECT_EQ(table->contentSize().height, 12 * 44);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    auto paths = table->indexPathsForVisibleRows();
    ASSERT_EQ(paths.size(), 10u);
    // Offset 100 is kept even though 12 rows end at 528, so the first visible row is row 2 (88 to
    // 132) and rows 2 through 11 show.
    EXPECT_EQ(paths.front(), (IndexPath{0, 2}));
    for (IndexPath p : paths) {
        auto cell = table->cellForRowAtIndexPath(p);
        EXPECT_EQ(cell->tag(), Rows::tagOf(p, 1));
        EXPECT_FALSE(cell->isSelected());
    }
    // The cells for the new data come from the pool, not from the factory.
    EXPECT_EQ(created, madeBefore);
    EXPECT_EQ(table->contentOffset(), (Point{0, 100}));

    rows->counts = {3, 0, 2};
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    // Section 1 is empty, so section 2 starts at 3 × 44 = 132 and its row 1 starts at 176; a row
    // in the empty section has an empty rect.
    EXPECT_EQ(table->rectForRowAtIndexPath({2, 1}), (Rect{0, 176, 375, 44}));
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), Rect{});
}

TEST_F(TableTest, TableHeaderAndFooterViewsFrameTheSections) {
    rows->counts = {3};
    makeTable();
    auto header = std::make_shared<ui::View>(Rect{0, 0, 10, 100});
    auto footer = std::make_shared<ui::View>(Rect{0, 0, 10, 50});
    table->setTableHeaderView(header);
    table->setTableFooterView(footer);
    window->layoutIfNeeded();
    // The table header keeps its height but takes the table's width, and rows start under it at
    // 100.
    EXPECT_EQ(header->frame(), (Rect{0, 0, 375, 100}));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}), (Rect{0, 100, 375, 44}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->frame(), (Rect{0, 188, 375, 44}));
    // 232 is 100 + 3 × 44, and the content adds the footer's 50 to reach 282.
    EXPECT_EQ(footer->frame(), (Rect{0, 232, 375, 50}));
    EXPECT_EQ(table->contentSize().height, 282);
    table->setTableHeaderView(nullptr);
    EXPECT_EQ(header->superview(), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->frame().y(), 0);
}

TEST_F(TableTest, ScrollToRowPutsItWhereAsked) {
    struct Case {
        const char* name;
        int row;
        TableViewScrollPosition position;
        double from;
        double offset;
    };
    // 100 rows of 44: offsets 0 ... 3733.
    const std::vector<Case> cases = {
        {"top", 50, TableViewScrollPosition::Top, 0, 2200},
        {"middle", 50, TableViewScrollPosition::Middle, 0, 2200 + 22 - 333.5},
        {"bottom", 50, TableViewScrollPosition::Bottom, 0, 2244 - 667},
        {"none, below", 50, TableViewScrollPosition::None, 0, 2244 - 667},
        {"none, above", 50, TableViewScrollPosition::None, 3000, 2200},
        {"none, on screen", 5, TableViewScrollPosition::None, 0, 0},
        {"top of the last row", 99, TableViewScrollPosition::Top, 0, 3733},
        {"bottom of the first row", 0, TableViewScrollPosition::Bottom, 1000, 0},
    };
    // Row 50 starts at 2200, so Middle gives 2200 + 22 − 333.5 = 1888.5 and Bottom gives 2244 −
    // 667 = 1577. None scrolls as little as it can: to the bottom from below, to the top from
    // above, and not at all for a row already shown. Offsets are held to the range 0 to 3733, so
    // row 99, which would need 4356 to reach the top, stops at 3733.
    rows->counts = {100};
    makeTable();
    for (bool animated : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (animated ? ", animated" : ""));
            table->setContentOffset({0, c.from});
            table->scrollToRowAtIndexPath({0, c.row}, c.position, animated);
            // Gives animated scrolls time to finish.
            advance(1);
            EXPECT_EQ(table->contentOffset(), (Point{0, c.offset}));
            EXPECT_NE(table->cellForRowAtIndexPath({0, c.row}), nullptr);
        }
    }
}

TEST_F(TableTest, RowsAtPoints) {
    rows->counts = {2, 3};
    rows->headerHeight = 30;
    makeTable();
    struct Case {
        Point point;
        std::optional<IndexPath> row;
    };
    // With 30-point headers, section 0's rows span 30 to 118, section 1's header spans 118 to 148
    // and its rows 148 to 280. So y 279 is inside row 2 of section 1, x 375 is past the right
    // edge, and y 118 falls in the header.
    const std::vector<Case> cases = {
        {{10, 10}, std::nullopt},
        {{10, 30}, IndexPath{0, 0}},
        {{10, 117.9}, IndexPath{0, 1}},
        {{10, 118}, std::nullopt},
        {{374, 150}, IndexPath{1, 0}},
        {{375, 150}, std::nullopt},
        {{10, 30 + 88 + 30 + 131}, IndexPath{1, 2}},
        {{10, 1000}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.y);
        EXPECT_EQ(table->indexPathForRowAtPoint(c.point), c.row);
    }
}

} // namespace
