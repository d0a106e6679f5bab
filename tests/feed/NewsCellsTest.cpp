/*
 * Checks the four news cell styles in a bare table laid over the window. The tests check which
 * styles report card taps to their NewsClickDelegate, and how each lays out its card, pictures and
 * texts at two widths. NewsList serves one prebuilt cell per row from parallel cells and heights
 * vectors. styles() fixes the order the tests index by: row 1 is the one-or-two style and row 3
 * the three-picture style.
 */
#include "feed/QRVNewsImgAndTitleCell.h"
#include "feed/QRVNewsImgCell.h"
#include "feed/QRVNewsOneOrTwoCell.h"
#include "feed/QRVNewsThreeCell.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "shell/ScaledPoints.h"
#include "tests/feed/FeedFixture.h"

#include <functional>

namespace {

using feedtest::frameInWindow;

struct Recorder : NewsClickDelegate {
    // Records every reported model in order, a null one included.
    void clickNewsWithId(const std::shared_ptr<QRVHomeCellModel>& model) override {
        taps.push_back(model);
    }
    std::vector<std::shared_ptr<QRVHomeCellModel>> taps;
};

// A table of the given rows over the whole window; rows whose card has no bottom take the given
// height, the others size themselves.
class NewsList : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    int numberOfRowsInSection(ui::TableView&, int) override {
        return static_cast<int>(cells.size());
    }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&,
                                                             ui::IndexPath indexPath) override {
        // The same prebuilt cell is returned for a row every time, so tests can hold it directly.
        // at() throws past the end.
        return cells.at(static_cast<std::size_t>(indexPath.row));
    }
    std::optional<double> heightForRowAtIndexPath(ui::TableView&,
                                                  ui::IndexPath indexPath) override {
        // A set height fixes the row; the automatic dimension lets the cell size itself.
        return heights.at(static_cast<std::size_t>(indexPath.row));
    }

    std::vector<std::shared_ptr<QRVBaseCell>> cells;
    std::vector<std::optional<double>> heights;
};

struct NewsStyle {
    const char* name;
    std::function<std::shared_ptr<QRVBaseCell>()> make;
    // Whether taps on the card reach the cell's delegate.
    bool reports;
    // The row's height when its card leaves its bottom open.
    std::optional<double> fixedHeight;
};

std::vector<NewsStyle> styles() {
    return {
        {"img and title", [] { return QRVNewsImgAndTitleCell::initWithStyle({}, "a"); }, false,
         sp(275)},
        {"one or two", [] { return QRVNewsOneOrTwoCell::initWithStyle({}, "b"); }, true, {}},
        {"img", [] { return QRVNewsImgCell::initWithStyle({}, "c"); }, true, sp(206)},
        {"three", [] { return QRVNewsThreeCell::initWithStyle({}, "d"); }, false, {}},
    };
}

class NewsCellsTest : public feedtest::FeedFixture {
protected:
    // Shows one row of each style in a table over the window.
    void showRows() {
        list = std::make_shared<NewsList>();
        for (const NewsStyle& style : styles()) {
            list->cells.push_back(style.make());
            // Rows without a fixed height take the automatic dimension.
            list->heights.push_back(style.fixedHeight ? style.fixedHeight
                                                      : ui::TableView::automaticDimension);
        }
        auto size = window()->bounds().size;
        table = std::make_shared<ui::TableView>(ui::Rect{{0, 0}, size}, ui::TableViewStyle::Plain);
        table->setBackgroundColor(ui::Color::grey(238));
        // The estimate lets the table place rows before the self-sizing ones are measured.
        table->setEstimatedRowHeight(150);
        table->setDataSource(list);
        table->setDelegate(list);
        // The table is added on top of the window's content, over the launched tabs.
        window()->addSubview(table);
        settle();
    }

    std::shared_ptr<NewsList> list;
    std::shared_ptr<ui::TableView> table;
};

// A tap anywhere on the card, on its pictures and texts too, is one report in the styles that
// report, with the row's model or none, and nothing without a delegate.
TEST_F(NewsCellsTest, TapsOnTheCardReachTheDelegateInTheReportingStyles) {
    launch();
    showRows();
    auto model = std::make_shared<QRVHomeCellModel>();
    model->setCell_title("标题");
    auto recorder = std::make_shared<Recorder>();
    for (std::size_t row = 0; row < list->cells.size(); ++row) {
        // styles() is rebuilt here, in the same order as the rows.
        const NewsStyle style = styles()[row];
        SCOPED_TRACE(style.name);
        auto cell = list->cells[row];
        // Scrolling the row to the top puts its card on screen for the taps.
        table->scrollToRowAtIndexPath({0, static_cast<int>(row)}, ui::TableViewScrollPosition::Top,
                                      false);
        settle();
        // This tap goes to a cell with no delegate. Clearing drops the previous row's reports, so
        // the checks below count only this row's taps.
        tap(cell->supBtn());
        recorder->taps.clear();

        cell->setDelegate(recorder);
        // With a delegate but no model, the report carries null. After setModel, a tap on the
        // picture reports the model.
        tap(cell->supBtn());
        cell->setModel(model);
        tap(cell->fistImage());
        if (!style.reports) {
            EXPECT_TRUE(recorder->taps.empty());
            continue;
        }
        // Exactly two reports: one for each tap made while the delegate was set.
        ASSERT_EQ(recorder->taps.size(), 2u);
        EXPECT_EQ(recorder->taps[0], nullptr);
        EXPECT_EQ(recorder->taps[1], model);
        EXPECT_EQ(recorder->taps[1]->cell_title(), "标题");
    }
}

TEST_F(NewsCellsTest, RowsLayTheirViewsOnTheCard) {
    for (double width : {375.0, 414.0}) {
        SCOPED_TRACE(width);
        // A fresh launch per width, on a screen 1000 high.
        launchOn({width, 1000});
        showRows();
        for (const auto& cell : list->cells) {
            SCOPED_TRACE(cell->className());
            // The card leaves one point above it and fills the rest of the content view across the
            // full width.
            EXPECT_EQ(cell->supBtn()->frame(),
                      (ui::Rect{0, 1, width, cell->contentView()->bounds().height() - 1}));
            // The bottom view has zero height in every style.
            EXPECT_EQ(cell->bottomView()->frame().height(), 0);
            EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
        }

        // Three pictures of one width at the strip's left, centre and right.
        auto three = list->cells[3];
        auto strip = three->imagesView()->frame();
        // The strip is inset sp(12) on each side and is one picture high.
        EXPECT_EQ(strip, (ui::Rect{sp(12), strip.y(), width - sp(24), sp(73)}));
        ui::Rect pictures[] = {three->fistImage()->frame(), three->scendImage()->frame(),
                               three->thirdImage()->frame()};
        for (const ui::Rect& picture : pictures) {
            EXPECT_NEAR(picture.width(), sp(113), 1e-6);
            EXPECT_EQ(picture.height(), sp(73));
        }
        EXPECT_EQ(pictures[0].x(), 0);
        // The middle picture is centred on the strip, whose width at 375 is 375 - sp(24).
        EXPECT_NEAR(pictures[1].midX(), strip.width() / 2, 1e-6);
        EXPECT_NEAR(pictures[2].maxX(), strip.width(), 1e-6);
        auto info = three->informationLab()->frame();
        // The info label ends sp(11) above the card's bottom.
        EXPECT_NEAR(three->supBtn()->bounds().height() - info.maxY(), sp(11), 1e-6);

        // The picture at the left spans the row less its margins; the texts end 23 above the
        // card's bottom.
        auto two = list->cells[1];
        auto card = two->supBtn()->bounds();
        auto picture = two->fistImage()->frame();
        EXPECT_EQ(picture.y(), sp(15));
        EXPECT_NEAR(card.height() - picture.maxY(), sp(15), 1e-6);
        EXPECT_NEAR(two->cell_titleLab()->frame().x(), picture.maxX() + sp(11), 1e-6);
        EXPECT_NEAR(card.height() - two->informationLab()->frame().maxY(), sp(23), 1e-6);
        // A line count of 0 lets the title take as many lines as it needs.
        EXPECT_EQ(two->cell_titleLab()->numberOfLines(), 0);
        // Written as news-cells-375.png or news-cells-414.png when the snapshot directory is set.
        snapshot("news-cells-" + std::to_string(static_cast<int>(width)));
    }
}

} // namespace
