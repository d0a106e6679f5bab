/*
 * Checks the wallet screen opened through MoneyScreenFixture: the band, list and bottom bar
 * geometry at widths 375 and 414, the columns inside one row, and where taps lead. Every expected
 * length is a 375-point design length times s = width / 375. WalletScreenTest takes the width as
 * its parameter, while WalletTapTest runs at 375 only. Listener collects the models a row passes
 * to its delegate, so the test can compare the taps that were reported.
 */
#include "commerce/QRVWalletCell.h"
#include "commerce/QRVWalletVC.h"
#include "commerce/QRVWithdrawalsVC.h"
#include "tests/commerce/MoneyScreenFixture.h"

#include <gtest/gtest.h>

namespace {

using commercetest::sameFrame;

// The test parameter is the screen width in points.
class WalletScreenTest : public commercetest::MoneyScreenFixture,
                         public ::testing::WithParamInterface<double> {};

// Counts the taps a row reports.
class Listener : public WalletClickDelegate {
public:
    void clickWalletCellWithId(const std::shared_ptr<QRVWalletModel>& model) override {
        // Null models are recorded as well, so an untapped or model-less row still shows up as an
        // entry.
        models.push_back(model);
    }
    std::vector<std::shared_ptr<QRVWalletModel>> models;
};

TEST_P(WalletScreenTest, LaysTheBandListAndBarOut) {
    const double width = GetParam();
    // At 414, s = 1.104, so the 113-point band is 124.752 points tall.
    const double s = width / 375;
    launchAt(width);
    auto wallet = open<QRVWalletVC>();
    EXPECT_EQ(wallet->title(), "钱包");
    auto main = wallet->mainView();
    const double height = main->bounds().height();

    EXPECT_TRUE(sameFrame(wallet->priceView()->frame(), {0, 0, width, 113 * s}));
    auto price = wallet->priceLab();
    EXPECT_EQ(price->text(), "\u00a5 150.00");
    const ui::Size natural = price->intrinsicContentSize();
    // The price label keeps its natural size, sits 62 design points in from the left and is
    // centred in the band's height.
    EXPECT_TRUE(sameFrame(price->frame(),
                          {62 * s, (113 * s - natural.height) / 2, natural.width, natural.height}));
    // The list's last 5 sp lie under the bar.
    EXPECT_TRUE(
        sameFrame(wallet->myTab()->frame(), {0, 113 * s, width, height - 113 * s - 58 * s}));
    EXPECT_TRUE(sameFrame(wallet->bottomBarView()->frame(), {0, height - 63 * s, width, 63 * s}));
    // The last subview draws in front, so the bar covers the overlapping end of the list.
    EXPECT_EQ(main->subviews().back(), wallet->bottomBarView()) << "the bar lies above the list";

    auto table = wallet->myTab();
    // A fixed list of 10 rows, each 98 design points tall and stacked from the table's top.
    ASSERT_EQ(table->numberOfRowsInSection(0), 10);
    for (int row = 0; row < 10; ++row) {
        EXPECT_TRUE(
            sameFrame(table->rectForRowAtIndexPath({0, row}), {0, row * 98 * s, width, 98 * s}));
    }
    table->scrollToRowAtIndexPath({0, 9}, ui::TableViewScrollPosition::Bottom, false);
    settle();
    // Scrolled to the last row's bottom, the offset is all 10 rows' height minus the visible
    // height. At 375 that is 980 minus the table's height.
    EXPECT_NEAR(table->contentOffset().y, 10 * 98 * s - table->bounds().height(), 1e-6);
    // The band sits in the main view outside the table, so scrolling the table leaves it at y 0.
    EXPECT_NEAR(frameIn(wallet->priceView(), main).y(), 0, 1e-9) << "the band does not scroll";
}

TEST_P(WalletScreenTest, RowsHaveTheirColumnsAndTheDetailsLineGivesWay) {
    const double width = GetParam();
    const double s = width / 375;
    launchAt(width);
    auto wallet = open<QRVWalletVC>();
    auto cell =
        std::dynamic_pointer_cast<QRVWalletCell>(wallet->myTab()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
    // The row's button starts 1 point down and is 1 point shorter than the row, leaving a 1-point
    // strip at the row's top.
    const double cardHeight = 98 * s - 1;
    EXPECT_TRUE(sameFrame(cell->supBtn()->frame(), {0, 1, width, cardHeight}));

    auto title = cell->wallet_titleLab();
    auto details = cell->wallet_detailsLab();
    auto time = cell->wallet_timeLab();
    auto price = cell->wallet_priceLab();
    EXPECT_EQ(title->text(), "这是标题");
    EXPECT_EQ(details->text(), "这是商品的详情可能会有很多内容，一行可能显示不完");
    EXPECT_EQ(time->text(), "2017/05/02 10:23");
    EXPECT_EQ(price->text(), "+550.00");

    // The title column ends where the amount column begins, at 0.7 of the width.
    const double column = 0.7 * width - 20 * s;
    const double titleHeight = title->intrinsicContentSize().height;
    const double timeHeight = time->intrinsicContentSize().height;
    EXPECT_TRUE(sameFrame(title->frame(), {20 * s, 20 * s, column, titleHeight}));
    EXPECT_TRUE(
        sameFrame(time->frame(), {20 * s, cardHeight - 20 * s - timeHeight, column, timeHeight}));
    // The three lines and their gaps need more than the card has: the details line takes what
    // is left between the title and the time.
    const double left = cardHeight - 40 * s - 15 * s - titleHeight - timeHeight;
    // Proves the text really overflows, so the frame check below tests the squeezed case and not
    // the natural one.
    ASSERT_LT(left, details->intrinsicContentSize().height);
    EXPECT_TRUE(sameFrame(details->frame(), {20 * s, 27 * s + titleHeight, column, left}));
    // The amount fills the card's height from 0.7 x width and stops 20s short of the right edge.
    // At 375 it is 92.5 wide.
    EXPECT_TRUE(sameFrame(price->frame(), {0.7 * width, 0, 0.3 * width - 20 * s, cardHeight}));
    EXPECT_EQ(price->textAlignment(), ui::TextAlignment::Right);
}

INSTANTIATE_TEST_SUITE_P(Widths, WalletScreenTest, ::testing::Values(375.0, 414.0));

class WalletTapTest : public commercetest::MoneyScreenFixture {};

TEST_F(WalletTapTest, OnlyWithdrawOpensAScreen) {
    launchAt(375);
    auto wallet = open<QRVWalletVC>();
    auto cell =
        std::dynamic_pointer_cast<QRVWalletCell>(wallet->myTab()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->delegate()) << "the screen sets no row delegate";
    auto bar = wallet->bottomBarView();
    EXPECT_TRUE(bar->leftLab()->isHidden());
    snapshot("wallet");

    struct Case {
        std::shared_ptr<ui::View> target;
        const char* name;
        bool opensWithdrawal;
    };
    // Holds the last withdrawal screen pushed, so the second withdraw tap has to produce a
    // different instance.
    std::shared_ptr<ui::ViewController> previous;
    for (const auto& c :
         {Case{bar->leftBtn(), "提现", true}, Case{bar->rightBtn(), "充值", false},
          Case{cell->supBtn(), "a row", false}, Case{bar->leftBtn(), "提现", true}}) {
        SCOPED_TRACE(c.name);
        tap(c.target);
        auto top = mineNav()->topViewController();
        if (c.opensWithdrawal) {
            ASSERT_TRUE(std::dynamic_pointer_cast<QRVWithdrawalsVC>(top));
            EXPECT_NE(top, previous) << "each tap pushes a new screen";
            previous = top;
            // The pushed screen's own back action pops it, and settle lets the pop end so the next
            // case starts from the wallet.
            std::static_pointer_cast<XQNavController>(top)->leftClick();
            settle();
        }
        // Checked after every case: for the cases that open nothing, this shows the tap pushed no
        // screen.
        EXPECT_EQ(mineNav()->topViewController(), wallet);
    }
    // No tap in the loop may leave the row or the table selected.
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(wallet->myTab()->indexPathForSelectedRow());
}

TEST_F(WalletTapTest, ARowWithADelegateReportsItsModelOnEachTap) {
    launchAt(375);
    auto wallet = open<QRVWalletVC>();
    auto cell =
        std::dynamic_pointer_cast<QRVWalletCell>(wallet->myTab()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    auto listener = std::make_shared<Listener>();
    cell->setDelegate(listener);
    // This tap comes before any model is set, so the listener records a null model first.
    tap(cell->supBtn());
    auto model = std::make_shared<QRVWalletModel>();
    cell->setModel(model);
    tap(cell->supBtn());
    // One entry per tap, in tap order: null for the tap before setModel, then the model that was
    // set.
    EXPECT_EQ(listener->models, (std::vector<std::shared_ptr<QRVWalletModel>>{nullptr, model}));

    // Drops the test's reference to the listener. The tap below must leave the wallet on top.
    listener.reset();
    tap(cell->supBtn());
    EXPECT_EQ(mineNav()->topViewController(), wallet) << "a gone listener hears nothing";
}

} // namespace
