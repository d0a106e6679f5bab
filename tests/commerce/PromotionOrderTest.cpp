/*
 * Checks the promotion order screen pushed on the Home tab. At 375 and 414 points it verifies the
 * frames of the scrolling column and of the parts inside its rows. At 375 it checks the fixed
 * texts and colours, that no tap opens anything or changes a value, and that typed amounts stay
 * only while the screen is shown. open() sizes the screen, launches and pushes, while push() alone
 * gives a fresh screen on the already launched app. expectFixedValues holds the values every test
 * expects to stay unchanged.
 */
#include "commerce/QRVRecommendOrderVC.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScreenChecks.h"

namespace {

using testsupport::sameFrame;

class PromotionOrderTest : public testsupport::AppFixture,
                           public ::testing::WithParamInterface<double> {
protected:
    // Launches at the width and pushes a promotion order on the Home tab, as the article page
    // does.
    std::shared_ptr<QRVRecommendOrderVC> open(double width) {
        // The height stays 667 points at every width.
        ui::Screen::main().setSize({width, 667});
        launch();
        return push();
    }
    std::shared_ptr<QRVRecommendOrderVC> push() {
        auto vc = std::make_shared<QRVRecommendOrderVC>();
        // The push is animated, and settle lets it finish before the screen is read.
        nav()->pushViewController(vc, true);
        settle();
        return vc;
    }
    std::shared_ptr<ui::NavigationController> nav() {
        // Navigation controller of tab 0, the Home tab.
        return testsupport::tabNavigation(*window(), 0);
    }
    // The fixed values the screen shows whatever is tapped.
    void expectFixedValues(const std::shared_ptr<QRVRecommendOrderVC>& vc) {
        EXPECT_EQ(vc->dayLab()->text(), "2天");
        EXPECT_EQ(vc->shareMoneyLab()->text(), "0元");
        EXPECT_EQ(vc->likesMoneyLab()->text(), "0元");
        EXPECT_EQ(vc->numLab()->text(), "1");
        EXPECT_EQ(vc->orderPriceBtn()->titleLab()->text(), "共计  10.00元");
    }
    void typeInto(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
        tap(field);
        ASSERT_TRUE(field->isFirstResponder());
        field->insertText(text);
        settle(0);
    }
};

TEST_P(PromotionOrderTest, ColumnFollowsTheDesign) {
    const double width = GetParam();
    const double k = width / 375;
    auto vc = open(width);
    auto scroll = vc->backScrollView();
    EXPECT_TRUE(sameFrame(scroll->frame(), vc->mainView()->bounds()));
    EXPECT_TRUE(sameFrame(vc->topBackView()->frame(), {0, 0, width, 88 * k}));
    EXPECT_TRUE(sameFrame(vc->topCommodityOrServiceView()->frame(),
                          {5 * k, 15 * k, width - 6 * k, 58 * k}));

    struct Block {
        std::shared_ptr<ui::View> view;
        double top;
        double height;
    };
    // Tops and heights are in design points. There is a 9-point gap before each 86-point block
    // after the first, 10 before the total and WeChat rows, and 0.5 elsewhere, e.g. 88.5 + 150 + 9
    // = 247.5.
    const Block blocks[] = {
        {vc->topThreeBtnView(), 88.5, 150},
        {vc->toHomeBtn(), 247.5, 86},
        {vc->addDayNumBtn(), 334, 65},
        {vc->friendsShareBtn(), 408, 86},
        {vc->addRedPacketsMoneyBtn(), 494.5, 65},
        {vc->addRedPacketsNumBtn(), 560, 65},
        {vc->orderPriceBtn(), 635, 78},
        {vc->wechatBtn(), 723, 86},
        {vc->aliPayBtn(), 809.5, 86},
    };
    for (const auto& block : blocks) {
        SCOPED_TRACE(block.top);
        EXPECT_TRUE(sameFrame(block.view->frame(), {0, block.top * k, width, block.height * k}));
    }
    // The last row ends at 809.5 + 86 = 895.5, and the content adds 10 design points below it.
    EXPECT_NEAR(scroll->contentSize().height, 905.5 * k, 1e-6);
    EXPECT_TRUE(scroll->canScroll(ui::Axis::Vertical));
    EXPECT_FALSE(scroll->canScroll(ui::Axis::Horizontal));
    EXPECT_FALSE(scroll->showsVerticalScrollIndicator());

    // The three values stand under the three buttons, 5 sp apart, 20 sp above the row's bottom.
    const double column = width / 4;
    const double valueHeight = vc->shareMoneyLab()->frame().height();
    // The values end 130 design points down their 150-point row, 20 above its bottom, whatever
    // their own height.
    const double valueTop = 130 * k - valueHeight;
    // The share amount is centred in a quarter-width column in the middle of the row.
    EXPECT_TRUE(sameFrame(vc->shareMoneyLab()->frame(),
                          {width / 2 - column / 2, valueTop, column, valueHeight}));
    // The day count sits one column to the left, with a 5-point gap.
    EXPECT_TRUE(sameFrame(vc->dayLab()->frame(), {width / 2 - column / 2 - 5 * k - column, valueTop,
                                                  column, valueHeight}));
    EXPECT_TRUE(sameFrame(vc->likesMoneyLab()->frame(),
                          {width / 2 + column / 2 + 5 * k, valueTop, column, valueHeight}));

    // The day counter from the right of the row's right half: increase, count, decrease.
    EXPECT_TRUE(sameFrame(vc->numAddOrReduceView()->frame(), {width / 2, 0, width / 2, 65 * k}));
    // Positions are relative to the counter view in the right half. The add button ends 16 design
    // points short of that view's right edge (48 − 32).
    const double addX = width / 2 - 48 * k;
    // 16.5 = (65 − 32) / 2, which centres the 32-point parts in the 65-point row.
    EXPECT_TRUE(sameFrame(vc->addBtn()->frame(), {addX, 16.5 * k, 32 * k, 32 * k}));
    // The count ends 9 design points left of the add button (70 − 61). The decrease button ends 9
    // left of the count (111 − 32 − 70).
    EXPECT_TRUE(sameFrame(vc->numLab()->frame(), {addX - 70 * k, 16.5 * k, 61 * k, 32 * k}));
    EXPECT_TRUE(sameFrame(vc->reduceBtn()->frame(), {addX - 111 * k, 16.5 * k, 32 * k, 32 * k}));

    EXPECT_EQ(vc->toHomeBtn()->titleLab()->font(), ui::Font::systemFont(17 * k));
    EXPECT_EQ(vc->addRedPacketsMoneyBtn()->detailsTf()->font(), ui::Font::systemFont(17 * k));
    EXPECT_EQ(vc->addRedPacketsNumBtn()->detailsTf()->font(), ui::Font::systemFont(15 * k));
    EXPECT_EQ(vc->orderPriceBtn()->titleLab()->font(), ui::Font::systemFont(20 * k));
    // Snapshot names carry the width, e.g. promotion-414.
    snapshot("promotion-" + std::to_string(static_cast<int>(width)));
    scroll->setContentOffset({0, scroll->contentSize().height - scroll->bounds().height()});
    settle();
    snapshot("promotion-end-" + std::to_string(static_cast<int>(width)));
}

INSTANTIATE_TEST_SUITE_P(Widths, PromotionOrderTest, ::testing::Values(375.0, 414.0));

TEST_F(PromotionOrderTest, FixedTextsAndLooks) {
    auto vc = open(375);
    EXPECT_EQ(vc->title(), "");
    expectFixedValues(vc);
    // The outer buttons of the three-button view carry tags 0 and 2.
    EXPECT_EQ(vc->topThreeBtnView()->leftBtn()->tag(), 0);
    EXPECT_EQ(vc->topThreeBtnView()->rightBtn()->tag(), 2);
    EXPECT_EQ(vc->toHomeBtn()->titleLab()->text(), "推荐到首页");
    EXPECT_EQ(vc->toHomeBtn()->subLab()->text(), "在首页随机出现您的内容 每日约增加5000+阅读量");
    EXPECT_EQ(vc->toHomeBtn()->subLab()->textAlignment(), ui::TextAlignment::Left);
    EXPECT_EQ(vc->friendsShareBtn()->subLab()->text(),
              "鼓励用户分享您的内容  分享后随机获得您的红包");
    EXPECT_EQ(vc->addDayNumBtn()->titleLab()->text(), "增加推荐天数");
    EXPECT_EQ(vc->addRedPacketsMoneyBtn()->detailsTf()->placeholder(), "填写总金额");
    EXPECT_EQ(vc->addRedPacketsNumBtn()->detailsTf()->placeholder(), "填写个数");
    EXPECT_TRUE(vc->orderPriceBtn()->subLab()->isHidden());
    EXPECT_EQ(vc->orderPriceBtn()->titleLab()->textColor(), ui::Color::rgb(187, 174, 128));
    // The increase button is a plain orange square, with no image and no title.
    EXPECT_EQ(vc->addBtn()->backgroundColor(), ui::Color::rgb(255, 128, 0));
    EXPECT_EQ(vc->addBtn()->backgroundImageForState(ui::ControlStateNormal), nullptr);
    EXPECT_EQ(vc->addBtn()->currentTitle(), "");
}

// No control of the screen acts: nothing opens and every value stays.
TEST_F(PromotionOrderTest, TapsChangeNothing) {
    auto vc = open(375);
    const std::shared_ptr<ui::View> targets[] = {vc->topThreeBtnView()->leftBtn(),
                                                 vc->topThreeBtnView()->midBtn(),
                                                 vc->topThreeBtnView()->rightBtn(),
                                                 vc->topCommodityOrServiceView(),
                                                 vc->toHomeBtn(),
                                                 vc->addBtn(),
                                                 vc->reduceBtn(),
                                                 vc->friendsShareBtn(),
                                                 vc->orderPriceBtn()};
    for (const auto& target : targets) {
        tap(target);
    }
    auto scroll = vc->backScrollView();
    // The payment rows lie near the bottom of the 905.5-point content, beyond a 667-point screen,
    // so the page scrolls to its end before they are tapped.
    scroll->setContentOffset({0, scroll->contentSize().height - scroll->bounds().height()});
    settle();
    tap(vc->wechatBtn());
    tap(vc->aliPayBtn());
    // No tap pushed anything.
    EXPECT_EQ(nav()->topViewController(), vc);
    expectFixedValues(vc);
}

// What is typed stays in its field while the screen shows and is gone on the next opening.
TEST_F(PromotionOrderTest, FieldsKeepTypingUntilTheScreenGoes) {
    auto vc = open(375);
    typeInto(vc->addRedPacketsMoneyBtn()->detailsTf(), "20");
    typeInto(vc->addRedPacketsNumBtn()->detailsTf(), "5");
    EXPECT_EQ(vc->addRedPacketsMoneyBtn()->detailsTf()->text(), "20");
    EXPECT_EQ(vc->addRedPacketsNumBtn()->detailsTf()->text(), "5");
    expectFixedValues(vc);
    // Pops without animation and settles before a new screen is pushed.
    nav()->popViewControllerAnimated(false);
    settle();
    // A new controller, not the popped one, so the empty fields show that typing is not carried
    // over.
    auto again = push();
    EXPECT_EQ(again->addRedPacketsMoneyBtn()->detailsTf()->text(), "");
    EXPECT_EQ(again->addRedPacketsNumBtn()->detailsTf()->text(), "");
}

} // namespace
