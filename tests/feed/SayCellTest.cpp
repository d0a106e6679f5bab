/*
 * Checks the self-sizing say-post table cell while it has no post bound. At two screen widths, a
 * two-row table lays each row out as fixed parts plus the placeholder text, with a strip of three
 * pictures and the icon buttons at the right. Taps anywhere on the card report a null post to the
 * delegate, and the icon buttons report nothing. Binding a post leaves the cell unchanged.
 * showRows must run before row, which asks the table for the cell at an index and gives null if it
 * is not a QRVSayCell.
 */
#include "feed/QRVSayCell.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "shell/Style.h"
#include "shell/widgets/UILabelChangeLine.h"
#include "tests/feed/SayReports.h"
#include "tests/feed/SayViewHost.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using feedtest::near;

// Two self-sizing say-post rows: the first with its likes band, the second with it hidden.
class TwoRows : public ui::TableViewDataSource {
public:
    int numberOfRowsInSection(ui::TableView&, int) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             ui::IndexPath indexPath) override {
        auto cell = std::static_pointer_cast<QRVSayCell>(
            table.dequeueReusableCellWithIdentifier("homepage", indexPath));
        // Only row 1 hides its likes band, so the tests see both states in one table.
        cell->likesView()->setHidden(indexPath.row == 1);
        return cell;
    }
};

class SayCellTest : public feedtest::SayViewHost {
protected:
    // A table of the two rows across the window.
    void showRows() {
        table = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
        table->registerClass("homepage", [](const std::string& identifier) {
            return QRVSayCell::initWithStyle(ui::TableViewCellStyle::Default, identifier);
        });
        // This is only an estimate; the height test checks the real row heights, which come from
        // the automatic dimension, against the content.
        table->setEstimatedRowHeight(k(1000));
        table->setRowHeight(ui::TableView::automaticDimension);
        table->setDataSource(rows);
        place(table, 2000);
    }
    std::shared_ptr<QRVSayCell> row(int index) {
        return std::dynamic_pointer_cast<QRVSayCell>(table->cellForRowAtIndexPath({0, index}));
    }
    // The placeholder text's height at the width its label is drawn at, up to whole pixels.
    double textHeight() const {
        // k(71) is the margin taken off the screen width for the text column: the label is 304
        // points wide at 375, and 414 - 78.376 = 335.624 at 414.
        const double width = ui::Screen::main().bounds().width() - k(71);
        const double scale = ui::Screen::main().scale();
        // Rounds up to the pixel grid: at scale 2, a height of 100.3 becomes ceil(200.6) / 2 =
        // 100.5.
        return std::ceil(
                   UILabelChangeLine::heightOfString("这是这条说说的文字描述，可能会很多也可能就几"
                                                     "个字。还是让用户随便先发送一些东西吧",
                                                     Style::bodyFont(), width, k(7)) *
                   scale) /
               scale;
    }

    std::shared_ptr<TwoRows> rows = std::make_shared<TwoRows>();
    std::shared_ptr<ui::TableView> table;
};

TEST_F(SayCellTest, TheRowIsItsPartsAndItsTextHigh) {
    for (double width : {375.0, 414.0}) {
        SCOPED_TRACE(width);
        useWidth(width);
        showRows();
        for (int index : {0, 1}) {
            SCOPED_TRACE(index == 0 ? "likes band shown" : "likes band hidden");
            auto cell = row(index);
            ASSERT_TRUE(cell);
            // The row is k(291) of fixed parts plus the text, whether or not the likes band shows:
            // at 414 that is 321.264 plus the text height.
            EXPECT_NEAR(table->rectForRowAtIndexPath({0, index}).height(), k(291) + textHeight(),
                        1e-6);
            const auto text = inWindow(*cell->detailsLab());
            EXPECT_NEAR(text.width(), width - k(71), 1e-6);
            EXPECT_NEAR(text.height(), textHeight(), 1e-6);
            // More than one line shows that the placeholder wraps in its column instead of being
            // cut to a single line.
            EXPECT_GT(cell->detailsLab()->textLayout().lines.size(), 1u);
            const auto card = inWindow(*cell->supBtn());
            // The card ends k(10) above the cell's bottom, and the likes band must end flush with
            // the card's bottom.
            EXPECT_NEAR(inWindow(*cell).maxY() - card.maxY(), k(10), 1e-6);
            EXPECT_NEAR(inWindow(*cell->likesView()).maxY(), card.maxY(), 1e-6);
            EXPECT_NEAR(inWindow(*cell->likesView()).height(), k(55), 1e-6);
            EXPECT_EQ(cell->likesView()->isHidden(), index == 1);
            EXPECT_EQ(cell->supBtn()->backgroundColor(), ui::Color::white());
            EXPECT_EQ(cell->contentView()->backgroundColor(), Style::pageBackground);

            const auto& pictures = cell->imagesView()->subviews();
            ASSERT_EQ(pictures.size(), 3u);
            const auto strip = inWindow(*cell->imagesView());
            EXPECT_NEAR(strip.width(), width - k(71), 1e-6);
            EXPECT_NEAR(strip.y() - text.maxY(), k(18), 1e-6);
            // Three equal tiles share the strip with two gaps of k(5): at 375 the strip is 304
            // wide, so each side is (304 - 10) / 3 = 98.
            const double side = (strip.width() - 2 * k(5)) / 3;
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                const auto picture = inWindow(*pictures[i]);
                // Tile i starts i pitches of side + k(5) from the strip's left, which gives 0, 103
                // and 206 at 375.
                EXPECT_NEAR(picture.x(), strip.x() + static_cast<double>(i) * (side + k(5)), 1e-6);
                EXPECT_NEAR(picture.width(), side, 1e-6);
                EXPECT_NEAR(picture.height(), k(88), 1e-6);
            }
            const auto share = inWindow(*cell->shareBtn());
            EXPECT_NEAR(share.maxX(), width - k(12), 1e-6);
            EXPECT_NEAR(share.x() - inWindow(*cell->commentBtn()).x(), k(50), 1e-6);
            EXPECT_NEAR(share.width(), k(24), 1e-6);
        }
        // Detaches the table before the next width builds a new window and table.
        table->removeFromSuperview();
    }
}

// The placeholder cell has no post, so every tap that reports is expected to pass a null post.
TEST_F(SayCellTest, TapsOnThePostReportAnEmptyPostAndTheIconsNothing) {
    showRows();
    auto reports = std::make_shared<feedtest::SayReports>();
    auto cell = row(0);
    ASSERT_TRUE(cell);
    cell->setDelegate(reports);
    struct Place {
        const char* name;
        std::function<void()> tap;
        bool reports;
    };
    auto pictures = cell->imagesView();
    auto buttons = cell->labAndBtnsView();
    const std::vector<Place> places = {
        {"author header", [&] { tap(*cell->titleView()); }, true},
        {"follow button", [&] { tap(*cell->titleView()->followBtn()); }, true},
        {"text", [&] { tap(*cell->detailsLab()); }, true},
        {"a picture", [&] { tap(*pictures->subviews().at(1)); }, true},
        {"between pictures",
         [&] {
             // k(100.5) falls in the k(5) gap between the first tile, which spans 0 to k(98), and
             // the second, which starts at k(103), so this tap hits the strip and not a picture.
             tapAt(*pictures, {k(100.5), k(40)});
         },
         true},
        {"time", [&] { tap(*cell->timesLab()); }, true},
        {"button row's free middle",
         [&] {
             tapAt(*buttons, {buttons->bounds().midX(), k(5)});
         },
         true},
        {"likes band", [&] { tap(*cell->likesView()); }, true},
        {"delete", [&] { tap(*cell->deleteBtn()); }, false},
        {"like", [&] { tap(*cell->likeBtn()); }, false},
        {"comment", [&] { tap(*cell->commentBtn()); }, false},
        {"share", [&] { tap(*cell->shareBtn()); }, false},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        // Clearing before each tap makes the size check count only this place's report.
        reports->posts.clear();
        place.tap();
        if (place.reports) {
            ASSERT_EQ(reports->posts.size(), 1u);
            EXPECT_FALSE(reports->posts.front());
        } else {
            EXPECT_TRUE(reports->posts.empty());
        }
        // No place in this cell reports a like tag, and that includes the like button.
        EXPECT_TRUE(reports->likeTags.empty());
    }
}

TEST_F(SayCellTest, ABoundPostChangesNothingAndNoDelegateIsNoCrash) {
    showRows();
    auto cell = row(0);
    ASSERT_TRUE(cell);
    const auto text = cell->detailsLab()->text();
    auto post = std::make_shared<QRVSayModel>();
    post->setDetails_str("今天天气很好");
    post->setLikes_str("button_list_praise_selected");
    cell->setSayCellModel(post);
    // The cell is expected to keep no bound post, so the placeholder text and the unselected like
    // image stay.
    EXPECT_FALSE(cell->sayCellModel());
    EXPECT_EQ(cell->detailsLab()->text(), text);
    EXPECT_EQ(cell->likeBtn()->backgroundImageForState(ui::ControlStateNormal)->name(),
              "button_list_praise");
    EXPECT_FALSE(cell->delegate());
    // With no delegate set, these taps only need to return without crashing.
    tap(*cell->detailsLab());
    tap(*cell->likeBtn());
}

} // namespace
