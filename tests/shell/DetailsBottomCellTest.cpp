/*
 * Checks QRVDetailsBottomCell as rows of a plain table. It covers the frames of the icon, title,
 * user-and-time line and bottom rule at two screen widths, and the fixed content and styling every
 * cell shows whatever its row. It also checks cell reuse while scrolling, that a tap leaves the
 * rendered row unchanged, and that the title rewraps when the row widens. Each test builds a fresh
 * table through showList, with one RelatedItems object as both data source and delegate, then
 * reads the visible cells back through cells().
 */
#include "platform/render/Renderer.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/widgets/QRVDetailsBottomCell.h"
#include "tests/shell/WidgetHost.h"

#include <QImage>

namespace {

using testsupport::frameInWindow;
using testsupport::sameRect;

// Every cell is expected to show these two strings verbatim, whatever its row, so the tests
// compare against them directly.
const char* const kTitle = "商品或服务或文章的名称，提供商品或服务统一的样式列表。";
const char* const kUserAndTime = "用户名    2017/05/20  13:53";

// A related-items list as the detail pages keep it: every row dequeued under one identifier,
// a cell made when the table hands none out, rows 103 sp high.
class RelatedItems : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    RelatedItems(std::string identifier, int rows)
        : identifier_(std::move(identifier)), rows_(rows) {}

    int numberOfRowsInSection(ui::TableView&, int) override { return rows_; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath) override {
        // A null result means no class is registered under the identifier and the reuse pool is
        // empty. Only then is a cell built here and counted, so with a registered class made stays
        // 0.
        auto cell = tableView.dequeueReusableCellWithIdentifier(identifier_);
        if (!cell) {
            ++made;
            cell =
                QRVDetailsBottomCell::initWithStyle(ui::TableViewCellStyle::Default, identifier_);
        }
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override {
        // Rows scale with the screen like the test's k = width / 375: 103 at 375 wide, 113.712 at
        // 414.
        return sp(103);
    }

    // Counts only the cells built in the fallback above. It is public so tests can read it after
    // layout.
    int made = 0;

private:
    std::string identifier_;
    int rows_;
};

class DetailsBottomCellTest : public testsupport::WidgetHost {
protected:
    // A table at y = 50 across the window, showing the rows.
    void showList(const std::string& identifier, int rows, double height, bool registered) {
        double width = ui::Screen::main().bounds().width();
        items = std::make_shared<RelatedItems>(identifier, rows);
        table = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
        table->setBackgroundColor(ui::Color::grey(238));
        table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        if (registered) {
            table->registerClass(identifier, [](const std::string& id) {
                return QRVDetailsBottomCell::initWithStyle(ui::TableViewCellStyle::Default, id);
            });
        }
        table->setDataSource(items);
        table->setDelegate(items);
        place(table, {0, 50, width, height});
    }

    // A visible cell of another type becomes null here, which is why each test asserts every
    // entry.
    std::vector<std::shared_ptr<QRVDetailsBottomCell>> cells() const {
        std::vector<std::shared_ptr<QRVDetailsBottomCell>> out;
        for (const auto& cell : table->visibleCells()) {
            out.push_back(std::dynamic_pointer_cast<QRVDetailsBottomCell>(cell));
        }
        return out;
    }

    std::shared_ptr<RelatedItems> items;
    std::shared_ptr<ui::TableView> table;
};

TEST_F(DetailsBottomCellTest, RowsPlaceTheirPartsAtBothWidths) {
    // Worked at 414: k = 1.104, textX = 98 × 1.104 = 108.192, textWidth = 414 − 108.192 − 16.56 =
    // 289.248. At 375 these are 98 and 262.
    for (double width : {375.0, 414.0}) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        showList("store", 3, 3 * 103 * k, true);
        auto rows = cells();
        ASSERT_EQ(rows.size(), 3u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& cell = rows[i];
            ASSERT_TRUE(cell);
            double top = 50 + 103 * k * i;
            double textX = 15 * k + 73 * k + 10 * k;
            double textWidth = width - textX - 15 * k;
            EXPECT_TRUE(sameRect(frameInWindow(*cell), {0, top, width, 103 * k}));
            EXPECT_TRUE(sameRect(frameInWindow(*cell->icoImageView()),
                                 {15 * k, top + 15 * k, 73 * k, 73 * k}));
            // The title wraps at its width and is as tall as its lines there.
            auto title = cell->titleLab();
            // The title's height must equal its own fitted height at textWidth, so the cell sizes
            // it from the text rather than giving it a fixed height.
            double titleHeight = title->sizeThatFits({textWidth, 0}).height;
            EXPECT_TRUE(
                sameRect(frameInWindow(*title), {textX, top + 17 * k, textWidth, titleHeight}));
            EXPECT_EQ(title->textLayout().lines.size(), 2u);
            // The line sits 17 × k above the row's bottom and is exactly one line of text high.
            double lineHeight = cell->userAndTimeLab()->intrinsicContentSize().height;
            EXPECT_TRUE(
                sameRect(frameInWindow(*cell->userAndTimeLab()),
                         {textX, top + 103 * k - 17 * k - lineHeight, textWidth, lineHeight}));
            // A full-width rule 0.5 × k high sits along the row's bottom edge.
            EXPECT_TRUE(sameRect(frameInWindow(*cell->bottomView()),
                                 {0, top + 103 * k - 0.5 * k, width, 0.5 * k}));
        }
    }
}

TEST_F(DetailsBottomCellTest, EveryRowShowsTheSamePlaceholderItem) {
    // The store page registers the class; the article page makes cells when none is handed out.
    struct Case {
        const char* identifier;
        bool registered;
        int made;
    };
    // The registered "store" class is always dequeued, so made stays 0. The unregistered "Article"
    // identifier makes one cell for each of the three visible rows.
    const Case cases[] = {{"store", true, 0}, {"Article", false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        showList(c.identifier, 3, 309, c.registered);
        EXPECT_EQ(items->made, c.made);
        auto rows = cells();
        ASSERT_EQ(rows.size(), 3u);
        for (const auto& cell : rows) {
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->reuseIdentifier(), c.identifier);
            EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
            EXPECT_EQ(cell->backgroundColor(), ui::Color::clear());
            EXPECT_EQ(cell->contentView()->backgroundColor(), ui::Color::white());
            EXPECT_EQ(cell->icoImageView()->backgroundColor(), ui::Color::rgb(255, 128, 0));
            EXPECT_FALSE(cell->icoImageView()->image());
            EXPECT_EQ(cell->titleLab()->text(), kTitle);
            EXPECT_EQ(cell->titleLab()->textColor(), ui::Color::grey(85));
            EXPECT_DOUBLE_EQ(cell->titleLab()->font().pointSize, 15);
            EXPECT_DOUBLE_EQ(cell->titleLab()->lineSpacing(), 5);
            EXPECT_EQ(cell->titleLab()->numberOfLines(), 0);
            EXPECT_EQ(cell->userAndTimeLab()->text(), kUserAndTime);
            EXPECT_EQ(cell->userAndTimeLab()->textColor(), ui::Color::grey(204));
            EXPECT_DOUBLE_EQ(cell->userAndTimeLab()->font().pointSize, 12);
            EXPECT_EQ(cell->userAndTimeLab()->numberOfLines(), 1);
            EXPECT_EQ(cell->bottomView()->backgroundColor(), ui::Color::grey(238));
            const std::vector<std::shared_ptr<ui::View>> order = {
                cell->icoImageView(), cell->titleLab(), cell->userAndTimeLab(), cell->bottomView()};
            // Subviews are expected in insertion order, which also sets their drawing order.
            EXPECT_EQ(cell->contentView()->subviews(), order);
        }
    }
}

// There are 12 rows and the table shows three, with no registered class. The first layout
// therefore makes exactly three cells.
TEST_F(DetailsBottomCellTest, ScrolledRowsReuseCellsThatStayTheSame) {
    showList("store", 12, 309, false);
    int madeForScreen = items->made;
    // Rows 8 to 11 on screen: one more than the three cells the pool has.
    table->setContentOffset({0, 103 * 8 + 50});
    window->layoutIfNeeded();
    EXPECT_EQ(items->made, madeForScreen + 1);
    for (const auto& cell : cells()) {
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLab()->text(), kTitle);
        EXPECT_EQ(cell->titleLab()->textLayout().lines.size(), 2u);
        EXPECT_EQ(cell->userAndTimeLab()->text(), kUserAndTime);
    }
}

TEST_F(DetailsBottomCellTest, ATapChangesNothingOnTheRow) {
    showList("store", 3, 309, true);
    render::Renderer renderer;
    // A selection style of None must leave the pixels the same, while indexPathForSelectedRow
    // shows the tap did select row 1.
    QImage before = renderer.render(*window, 1);
    auto row = cells()[1];
    tap(row);
    EXPECT_EQ(table->indexPathForSelectedRow(), (ui::IndexPath{0, 1}));
    EXPECT_EQ(renderer.render(*window, 1), before);
}

// At the default width the title wraps to two lines. At 900 wide the cell must lay out again so
// that it fits on one line and its frame follows the new fitted height.
TEST_F(DetailsBottomCellTest, TheTitleRewrapsWhenTheRowWidens) {
    showList("store", 1, 103, true);
    auto cell = cells().at(0);
    table->setFrame({0, 50, 900, 103});
    window->layoutIfNeeded();
    EXPECT_EQ(cell->titleLab()->textLayout().lines.size(), 1u);
    EXPECT_DOUBLE_EQ(cell->titleLab()->frame().height(),
                     cell->titleLab()->sizeThatFits({cell->titleLab()->frame().width(), 0}).height);
}

} // namespace
