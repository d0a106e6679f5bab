/*
 * Checks the order form as reached from a store page, at 375 and 414 points. It verifies every
 * row's place in the scrolling column and the fixed texts and looks. It also checks that taps
 * change nothing and that typed text lasts only as long as the screen. SetUp stubs the store post
 * and launches, and openForm taps the store's fourth top button and reads the form off the
 * discover stack. type() focuses a field by tapping before inserting text.
 */
#include "commerce/QRVCommodityOrServiceOrderVC.h"
#include "tests/commerce/StoreScreensFixture.h"

#include <cmath>
#include <string>

namespace {

using commercetest::page;

// Expected frames come from the same scale the screen uses, so only rounding is tolerated.
constexpr double kTolerance = 1e-6;

// The order form as a person reaches it: the store page's "推荐".
class OrderFormScreenTest : public commercetest::StoreScreensFixture,
                            public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        StoreScreensFixture::SetUp();
        // The stub is registered before launch, so the store page's request gets this reply.
        server.setReply("/posts/hot/7", page("<p>店铺</p>"));
        launchAt(GetParam());
    }
    std::shared_ptr<QRVCommodityOrServiceOrderVC> openForm() {
        auto store = openStorePage();
        // Index 3 is the fourth top button, the one the form opens from.
        tap(store->topFourBtnView()->btnArr()[3]);
        auto form = std::dynamic_pointer_cast<QRVCommodityOrServiceOrderVC>(
            discoverNav()->topViewController());
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a void function. Callers
        // ASSERT on the result instead.
        EXPECT_TRUE(form);
        return form;
    }
    // Taps the field and types, as a person does.
    void type(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
        tap(field);
        // A failed ASSERT in a void helper returns only from the helper. The test keeps running
        // and its later checks fail instead.
        ASSERT_TRUE(field->isFirstResponder());
        field->insertText(text);
        settle(0);
    }
};

TEST_P(OrderFormScreenTest, ItsRowsHangInOneColumnAtTheScreensWidth) {
    auto form = openForm();
    ASSERT_TRUE(form);
    const double w = width();
    auto scroll = form->backScrollView();
    EXPECT_TRUE(form->title().empty());
    EXPECT_EQ(scroll->frame(), form->mainView()->bounds());

    struct Row {
        const char* name;
        std::shared_ptr<ui::View> view;
        double gap;
        double height;
    };
    // Each row has a gap above it and a height, both in design points, stacked from the top of the
    // scroll view.
    const std::vector<Row> rows = {
        {"header", form->topBackView(), 0, 88},   {"price", form->expressInfoBtn(), 0.5, 48},
        {"address", form->addressBtn(), 11, 78},  {"name", form->userNameBtn(), 0.5, 48},
        {"phone", form->phoneBtn(), 0.5, 48},     {"message", form->leavingMessageBtn(), 0.5, 48},
        {"quantity", form->orderNumBtn(), 8, 78}, {"total", form->orderPriceBtn(), 8, 78},
        {"wechat", form->wechatBtn(), 14, 86},    {"alipay", form->aliPayBtn(), 0.5, 86},
    };
    // Running design-point total. After the last row it is 729.5: 88, then +0.5+48, +11+78, three
    // rows of +0.5+48, two of +8+78, +14+86 and +0.5+86.
    double y = 0;
    for (const auto& row : rows) {
        y += row.gap;
        ui::Rect frame = frameIn(row.view, scroll);
        EXPECT_NEAR(frame.x(), 0, kTolerance) << row.name;
        EXPECT_NEAR(frame.y(), s(y), kTolerance) << row.name;
        EXPECT_NEAR(frame.width(), w, kTolerance) << row.name;
        EXPECT_NEAR(frame.height(), s(row.height), kTolerance) << row.name;
        y += row.height;
    }
    // The content runs 10 design points past the last row, 739.5 in all.
    EXPECT_NEAR(y + 10, 739.5, kTolerance);
    EXPECT_NEAR(scroll->contentSize().height, s(739.5), kTolerance);
    EXPECT_NEAR(scroll->contentSize().width, w, kTolerance);
    // 739.5 design points is more than the visible height at both widths, so the form must scroll.
    EXPECT_GT(scroll->contentSize().height, scroll->bounds().height()) << "the form scrolls";
    EXPECT_FALSE(scroll->showsVerticalScrollIndicator());

    ui::Rect header = form->topCommodityOrServiceView()->frame();
    EXPECT_NEAR(header.x(), s(5), kTolerance);
    // The header spans from 5 design points in to 1 before the right edge.
    EXPECT_NEAR(header.maxX(), w - s(1), kTolerance);
    EXPECT_NEAR(header.y(), s(15), kTolerance);
    EXPECT_NEAR(header.height(), s(58), kTolerance);

    // The quantity control, read from the right in the right half of its row.
    EXPECT_TRUE(frameIn(form->numAddOrReduceView(), form->orderNumBtn()) ==
                (ui::Rect{w / 2, 0, w / 2, s(78)}));
    // Vertical middle of the 78-point quantity row.
    const double middle = s(39);
    auto inRow = [&](const std::shared_ptr<ui::View>& v) {
        return frameIn(v, form->orderNumBtn());
    };
    ui::Rect add = inRow(form->addBtn());
    ui::Rect number = inRow(form->numLab());
    ui::Rect reduce = inRow(form->reduceBtn());
    EXPECT_NEAR(add.maxX(), w - s(16), kTolerance);
    // Reading leftwards: the increase button ends 16 from the edge, then 9-point gaps come before
    // the count and before the decrease button.
    EXPECT_NEAR(number.maxX(), add.x() - s(9), kTolerance);
    EXPECT_NEAR(reduce.maxX(), number.x() - s(9), kTolerance);
    EXPECT_NEAR(add.width(), s(32), kTolerance);
    EXPECT_NEAR(number.width(), s(61), kTolerance);
    for (const ui::Rect& part : {add, number, reduce}) {
        EXPECT_NEAR(part.midY(), middle, kTolerance);
        EXPECT_NEAR(part.height(), s(32), kTolerance);
    }
    snapshot(GetParam() == 375 ? "order_form_375" : "order_form_414");
    // Scrolled to the bottom for a second snapshot that shows the payment rows.
    scroll->setContentOffset({0, scroll->contentSize().height - scroll->bounds().height()});
    settle(0);
    snapshot(GetParam() == 375 ? "order_form_end_375" : "order_form_end_414");
}

TEST_P(OrderFormScreenTest, EveryTextIsFixed) {
    auto form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->topCommodityOrServiceView()->titleLab()->text(),
              "商品或服务的名称，提供商品或服务统一的样式列表。");
    EXPECT_EQ(form->expressInfoBtn()->titleLab()->text(), "58.00元");
    EXPECT_EQ(form->expressInfoBtn()->titleLab()->textColor(), ui::Color::rgb(187, 174, 128));
    EXPECT_EQ(form->expressInfoBtn()->subLab()->text(), "快递  5元    库存  3");
    EXPECT_EQ(form->addressBtn()->titleLab()->text(), "地址");
    EXPECT_EQ(form->addressBtn()->subLab()->text(), "用户地址");
    EXPECT_NEAR(form->addressBtn()->subLab()->lineSpacing(), s(9), kTolerance);
    EXPECT_EQ(form->userNameBtn()->detailsTf()->placeholder(), "用户姓名");
    EXPECT_EQ(form->phoneBtn()->detailsTf()->placeholder(), "用户电话号码");
    EXPECT_EQ(form->leavingMessageBtn()->detailsTf()->placeholder(), "用户给卖家的留言");
    EXPECT_EQ(form->orderNumBtn()->titleLab()->text(), "数量");
    EXPECT_EQ(form->numLab()->text(), "1");
    EXPECT_EQ(form->orderPriceBtn()->titleLab()->text(), "共计  10.00元");
    EXPECT_EQ(form->orderPriceBtn()->titleLab()->font().pointSize, s(20));
    EXPECT_TRUE(form->orderPriceBtn()->subLab()->isHidden());
    EXPECT_EQ(form->wechatBtn()->titleLab()->text(), "微信支付");
    EXPECT_EQ(form->aliPayBtn()->titleLab()->text(), "支付宝支付");
    EXPECT_TRUE(form->aliPayBtn()->icoImg()->image());
    EXPECT_FALSE(form->addBtn()->currentBackgroundImage()) << "plain orange squares";
    EXPECT_EQ(form->addBtn()->currentTitle(), "");
}

TEST_P(OrderFormScreenTest, NoTapChangesTheFormAndTypingStaysUntilItCloses) {
    auto form = openForm();
    ASSERT_TRUE(form);
    type(form->userNameBtn()->detailsTf(), "张三");
    type(form->phoneBtn()->detailsTf(), "13912345678");
    // Snapshot names carry the width, e.g. order_form_typed_414.
    snapshot("order_form_typed_" + std::to_string(static_cast<int>(GetParam())));
    type(form->leavingMessageBtn()->detailsTf(), "请尽快发货");

    auto scroll = form->backScrollView();
    for (const auto& control : std::vector<std::shared_ptr<ui::View>>{
             form->topCommodityOrServiceView(), form->expressInfoBtn(), form->addressBtn(),
             form->addBtn(), form->reduceBtn(), form->orderNumBtn(), form->orderPriceBtn(),
             form->wechatBtn(), form->aliPayBtn()}) {
        ui::Rect frame = frameIn(control, scroll);
        // Puts each control about 40 design points below the top of the visible area so the tap
        // lands on it. The offset is clamped between zero and the last reachable one.
        scroll->setContentOffset(
            {0, std::clamp(frame.y() - s(40), 0.0,
                           scroll->contentSize().height - scroll->bounds().height())});
        settle(0);
        tap(control);
        // No control pushes or pops a screen.
        EXPECT_EQ(discoverNav()->topViewController(), form);
    }
    EXPECT_EQ(form->numLab()->text(), "1");
    EXPECT_EQ(form->orderPriceBtn()->titleLab()->text(), "共计  10.00元");
    EXPECT_FALSE(form->wechatBtn()->isSelected());
    EXPECT_FALSE(form->aliPayBtn()->isSelected());
    EXPECT_EQ(form->userNameBtn()->detailsTf()->text(), "张三");
    EXPECT_EQ(form->phoneBtn()->detailsTf()->text(), "13912345678");
    EXPECT_EQ(form->leavingMessageBtn()->detailsTf()->text(), "请尽快发货");

    form->leftClick();
    settle();
    // Unchecked cast: after leftClick, the store page is expected on top of the discover stack.
    auto store = std::static_pointer_cast<QRVStoreDetailsVC>(discoverNav()->topViewController());
    tap(store->topFourBtnView()->btnArr()[3]);
    auto again =
        std::dynamic_pointer_cast<QRVCommodityOrServiceOrderVC>(discoverNav()->topViewController());
    ASSERT_TRUE(again);
    // A fresh form starts with empty fields, so typing does not carry over between openings.
    EXPECT_EQ(again->userNameBtn()->detailsTf()->text(), "");
    EXPECT_EQ(again->phoneBtn()->detailsTf()->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Widths, OrderFormScreenTest, ::testing::Values(375.0, 414.0));

} // namespace
