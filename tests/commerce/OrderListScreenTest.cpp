/*
 * Checks the order list opened from the Mine tab: card geometry at two widths, that sold, bought
 * and untitled lists differ only in title, and which parts of a card open the order details.
 * openList pushes a fresh list, and card scrolls a row into view and returns its cell. Details
 * screens are closed again after each check, so the list is back on top.
 */
#include "commerce/QRVBusinessCell.h"
#include "commerce/QRVBusinessVC.h"
#include "commerce/QRVOrdersDeatilsVC.h"
#include "tests/commerce/MoneyScreenFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using commercetest::sameFrame;

class OrderListTest : public commercetest::MoneyScreenFixture {
protected:
    // Opens the list the way the Mine tab does.
    std::shared_ptr<QRVBusinessVC> openList(const std::optional<std::string>& title) {
        auto list = std::make_shared<QRVBusinessVC>();
        // No title is set when none is given, and the test then expects an empty one.
        if (title) {
            list->setTitleStr(*title);
        }
        open(list);
        return list;
    }
    std::shared_ptr<QRVBusinessCell> card(const std::shared_ptr<QRVBusinessVC>& list, int row) {
        auto table = list->myTab();
        // Scrolls without animation and settles, so the row is laid out before its cell is asked
        // for.
        table->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::None, false);
        settle();
        // Yields null if no QRVBusinessCell comes back, so callers ASSERT on it.
        return std::dynamic_pointer_cast<QRVBusinessCell>(table->cellForRowAtIndexPath({0, row}));
    }
};

class OrderListLayoutTest : public OrderListTest, public ::testing::WithParamInterface<double> {};

TEST_P(OrderListLayoutTest, CardsAre232SpHighUnderA6SpStrip) {
    const double width = GetParam();
    const double s = width / 375;
    launchAt(width);
    auto list = openList("我卖出的");
    const double height = list->mainView()->bounds().height();
    // The table starts below a 6-point strip and fills the rest of the main view.
    EXPECT_TRUE(sameFrame(list->myTab()->frame(), {0, 6 * s, width, height - 6 * s}));
    // Row 3 is checked so the height holds beyond the first row. At 414 it is 232 × 414 / 375 ≈
    // 256.1.
    EXPECT_NEAR(list->myTab()->rectForRowAtIndexPath({0, 3}).height(), 232 * s, 1e-9);

    auto cell = card(list, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
    // Each card fills its row below an 8-point gap: 8 + 224 = 232.
    EXPECT_TRUE(sameFrame(cell->supBtn()->frame(), {0, 8 * s, width, 224 * s}));
    EXPECT_TRUE(sameFrame(cell->titleView()->frame(), {0, 0, width, 70 * s}));
    EXPECT_TRUE(sameFrame(cell->commodityView()->frame(), {0, 70 * s, width, 73 * s}));
    // The header (70) and commodity (73) blocks end at 143. The bar starts 18 design points later
    // at 161 and ends at the card's 224.
    EXPECT_TRUE(sameFrame(cell->bottomView()->frame(), {0, 161 * s, width, 63 * s}));
    EXPECT_EQ(cell->titleView()->titleLab()->text(), "这是标题");
    EXPECT_EQ(cell->titleView()->autographLab()->text(), "这是签名介绍");
    EXPECT_TRUE(cell->titleView()->followBtn()->isHidden());
    EXPECT_EQ(cell->bottomView()->leftLab()->text(), "待付款 58.00元");
    EXPECT_EQ(cell->bottomView()->leftBtn()->currentTitle(), "取消");
    EXPECT_EQ(cell->bottomView()->rightBtn()->currentTitle(), "付款");
}

INSTANTIATE_TEST_SUITE_P(Widths, OrderListLayoutTest, ::testing::Values(375.0, 414.0));

TEST_F(OrderListTest, SoldAndBoughtDifferOnlyInTheTitle) {
    launchAt(375);
    for (const std::optional<std::string>& title :
         {std::optional<std::string>("我卖出的"), std::optional<std::string>("我买到的"),
          std::optional<std::string>()}) {
        auto list = openList(title);
        // value_or maps the untitled case to an empty title.
        EXPECT_EQ(list->title(), title.value_or(""));
        EXPECT_EQ(list->myTab()->numberOfSections(), 1);
        // Every variant shows one section of ten cards.
        EXPECT_EQ(list->myTab()->numberOfRowsInSection(0), 10);
        tap(card(list, 0)->supBtn());
        EXPECT_TRUE(std::dynamic_pointer_cast<QRVOrdersDeatilsVC>(mineNav()->topViewController()));
        // Pops without animation, so each round starts from the Mine root.
        mineNav()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(OrderListTest, TheCardAndItsHeadersOpenDetailsAndTheBarButtonsDoNot) {
    struct Case {
        const char* name;
        int row;
        std::function<std::shared_ptr<ui::View>(QRVBusinessCell&)> target;
        bool opens;
    };
    // Rows are spread over the list up to the last of ten, so scrolled-to cells are covered too.
    const Case cases[] = {
        {"the card", 0, [](QRVBusinessCell& c) { return c.supBtn(); }, true},
        {"the author header", 1, [](QRVBusinessCell& c) { return c.titleView(); }, true},
        {"the commodity header", 2, [](QRVBusinessCell& c) { return c.commodityView(); }, true},
        {"取消", 4, [](QRVBusinessCell& c) { return c.bottomView()->leftBtn(); }, false},
        {"付款", 5, [](QRVBusinessCell& c) { return c.bottomView()->rightBtn(); }, false},
        {"the last card", 9, [](QRVBusinessCell& c) { return c.supBtn(); }, true},
    };
    launchAt(375);
    auto list = openList("我买到的");
    snapshot("order-list");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = card(list, c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->delegate(), list) << "every row handed out reports to the list";
        tap(c.target(*cell));
        auto top = mineNav()->topViewController();
        if (c.opens) {
            ASSERT_TRUE(std::dynamic_pointer_cast<QRVOrdersDeatilsVC>(top));
            // Closes the details screen through its own back action, then lets the pop finish.
            std::static_pointer_cast<XQNavController>(top)->leftClick();
            settle();
        }
        // Whether or not anything opened, the list ends each case on top.
        EXPECT_EQ(mineNav()->topViewController(), list);
    }
}

} // namespace
