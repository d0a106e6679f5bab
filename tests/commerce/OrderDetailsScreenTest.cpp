/*
 * Checks the order details screen reached from the Mine tab. At 375 and 414 points it verifies
 * where the scrolling page, the bottom bar and the order, commodity and buyer blocks sit, deriving
 * each frame from the labels' own measured sizes. At 375 it then checks that neither the bar
 * button, the picture nor the buyer header navigates anywhere.
 */
#include "commerce/QRVOrdersDeatilsVC.h"
#include "tests/commerce/MoneyScreenFixture.h"

#include <gtest/gtest.h>

namespace {

using commercetest::sameFrame;

class OrderDetailsLayoutTest : public commercetest::MoneyScreenFixture,
                               public ::testing::WithParamInterface<double> {};

TEST_P(OrderDetailsLayoutTest, PlacesTheOrderCommodityAndBuyer) {
    const double width = GetParam();
    // Design scale, which is 1.104 at 414.
    const double s = width / 375;
    launchAt(width);
    auto screen = open<QRVOrdersDeatilsVC>();
    EXPECT_EQ(screen->title(), "订单详情");
    const double height = screen->mainView()->bounds().height();
    auto page = screen->myScView();
    // The text column starts 58 design points in and ends 22 before the edge: at 375 it is 375 −
    // 80 = 295 wide.
    const double textWidth = width - 80 * s;

    // The page stops where the 63-point bottom bar begins, so the bar never scrolls.
    EXPECT_TRUE(sameFrame(page->frame(), {0, 0, width, height - 63 * s}));
    EXPECT_TRUE(sameFrame(screen->tabbarView()->frame(), {0, height - 63 * s, width, 63 * s}));
    EXPECT_TRUE(sameFrame(frameIn(screen->ordersTopView(), page), {0, 0, width, 113 * s}));
    auto top = screen->ordersTopLab();
    EXPECT_EQ(top->text(), "订单编号 201702280001\n2017/05/04 15:06:55");
    EXPECT_EQ(top->lineSpacing(), 10 * s);
    EXPECT_TRUE(sameFrame(top->frame(),
                          {58 * s, 38 * s, textWidth, top->sizeThatFits({textWidth, 0}).height}));

    EXPECT_TRUE(sameFrame(frameIn(screen->ordersInfoView(), page), {0, 113 * s, width, 148 * s}));
    EXPECT_TRUE(sameFrame(screen->ordersImage()->frame(), {0, 18 * s, width, 73 * s}));
    EXPECT_FALSE(screen->ordersImage()->isUserInteractionEnabled());
    auto info = screen->infoLab();
    EXPECT_EQ(info->text(), "单价 58.00 元   数量 X1   运费 0.00 元");
    EXPECT_TRUE(sameFrame(info->frame(),
                          {58 * s, 113 * s, textWidth, info->intrinsicContentSize().height}));

    // The buyer: the name keeps its width and the phone number takes what is left of the line.
    auto buyer = screen->userInfoView();
    EXPECT_TRUE(sameFrame(buyer->userNameView()->frame(), {0, 0, width, 70 * s}));
    auto name = buyer->nameLab();
    auto phone = buyer->phoneLab();
    const ui::Size nameSize = name->intrinsicContentSize();
    const double phoneHeight = phone->intrinsicContentSize().height;
    // The phone line starts 14 design points after the name's own width and runs to 22 points
    // before the right edge.
    const double phoneLeft = 58 * s + nameSize.width + 14 * s;
    EXPECT_TRUE(
        sameFrame(phone->frame(), {phoneLeft, 85 * s, width - 22 * s - phoneLeft, phoneHeight}));
    // The name is centred on the phone line's height, offset by half the difference of the two
    // heights.
    EXPECT_TRUE(sameFrame(name->frame(), {58 * s, 85 * s + (phoneHeight - nameSize.height) / 2,
                                          nameSize.width, nameSize.height}));
    auto address = buyer->addressLab();
    auto remark = buyer->remakLab();
    // The address sits 15 design points under the phone line and the remark 16 under the address.
    // Each is as tall as its text wrapped to the column.
    const double addressTop = 85 * s + phoneHeight + 15 * s;
    const double addressHeight = address->sizeThatFits({textWidth, 0}).height;
    const double remarkTop = addressTop + addressHeight + 16 * s;
    const double remarkHeight = remark->sizeThatFits({textWidth, 0}).height;
    EXPECT_TRUE(sameFrame(address->frame(), {58 * s, addressTop, textWidth, addressHeight}));
    EXPECT_TRUE(sameFrame(remark->frame(), {58 * s, remarkTop, textWidth, remarkHeight}));
    EXPECT_GT(remark->textLayout().lines.size(), 1u) << "the remark wraps";
    const double buyerHeight = remarkTop + remarkHeight + 30 * s;
    // The buyer block follows the 113-point top and the 148-point commodity blocks after a 9-point
    // gap, 270 design points down.
    const double buyerTop = (113 + 148 + 9) * s;
    EXPECT_TRUE(sameFrame(frameIn(buyer, page), {0, buyerTop, width, buyerHeight}));
    // The content ends 40 design points below the buyer block.
    EXPECT_NEAR(page->contentSize().height, buyerTop + buyerHeight + 40 * s, 1e-6);

    // Scrolls to the very end, or stays at zero if everything fits.
    page->setContentOffset(
        {0, std::max(0.0, page->contentSize().height - page->bounds().height())});
    settle();
    const ui::Rect end = frameIn(remark, screen->mainView());
    // The max equals the bar's top only when the remark's bottom plus 70 design points (the
    // block's 30-point margin and the page's 40-point margin) is at or above the bar.
    EXPECT_NEAR(std::max(end.y() + end.height() + 70 * s, height - 63 * s), height - 63 * s, 1e-6)
        << "the remark and the margins under it come into view above the bar";
    EXPECT_TRUE(sameFrame(screen->tabbarView()->frame(), {0, height - 63 * s, width, 63 * s}));
}

INSTANTIATE_TEST_SUITE_P(Widths, OrderDetailsLayoutTest, ::testing::Values(375.0, 414.0));

class OrderDetailsTapTest : public commercetest::MoneyScreenFixture {};

TEST_F(OrderDetailsTapTest, NothingOnThePageActs) {
    launchAt(375);
    auto screen = open<QRVOrdersDeatilsVC>();
    auto bar = screen->tabbarView();
    EXPECT_EQ(bar->leftLab()->text(), "待付款 58.00元");
    EXPECT_EQ(bar->rightBtn()->currentTitle(), "改价");
    // In the bar, the left button is hidden and the amount label shows in its place.
    EXPECT_TRUE(bar->leftBtn()->isHidden());
    EXPECT_FALSE(bar->leftLab()->isHidden());
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             bar->rightBtn(), screen->ordersImage(), screen->userInfoView()->userNameView()}) {
        tap(view);
        // After each tap, the details screen must still be on top of the Mine stack.
        EXPECT_EQ(mineNav()->topViewController(), screen);
    }
    snapshot("order-details");
}

} // namespace
