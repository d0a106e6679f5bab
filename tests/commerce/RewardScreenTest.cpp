#include "commerce/QRVArticleGratuityVC.h"
#include "commerce/QRVMoneyCollectionCell.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScreenChecks.h"

namespace {

using testsupport::sameFrame;

class RewardScreenTest : public testsupport::AppFixture,
                         public ::testing::WithParamInterface<double> {
protected:
    // Launches at the width and pushes a reward screen on the Home tab, as the article page does.
    std::shared_ptr<QRVArticleGratuityVC> open(double width) {
        ui::Screen::main().setSize({width, 667});
        launch();
        auto vc = std::make_shared<QRVArticleGratuityVC>();
        nav()->pushViewController(vc, true);
        settle();
        return vc;
    }
    std::shared_ptr<ui::NavigationController> nav() {
        return testsupport::tabNavigation(*window(), 0);
    }
    std::shared_ptr<QRVMoneyCollectionCell> cellAt(const std::shared_ptr<QRVArticleGratuityVC>& vc,
                                                   int item) {
        return std::dynamic_pointer_cast<QRVMoneyCollectionCell>(
            vc->moneysView()->cellForItemAtIndexPath({0, item}));
    }
    // Each cell shows its text, the last in white on grey 136 and the others grey 85 on white.
    void expectCellLooks(const std::shared_ptr<QRVArticleGratuityVC>& vc) {
        const auto& texts = vc->dataArr();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(texts[i]);
            auto cell = cellAt(vc, static_cast<int>(i));
            ASSERT_TRUE(cell);
            const bool last = i + 1 == texts.size();
            EXPECT_EQ(cell->titleLab()->text(), texts[i]);
            EXPECT_EQ(cell->titleLab()->textColor(),
                      last ? ui::Color::white() : ui::Color::grey(85));
            EXPECT_EQ(cell->titleLab()->backgroundColor(),
                      last ? ui::Color::grey(136) : ui::Color::clear());
        }
    }
};

TEST_P(RewardScreenTest, BlocksAndGridFollowTheDesign) {
    const double width = GetParam();
    const double k = width / 375;
    auto vc = open(width);
    EXPECT_TRUE(sameFrame(vc->headBackView()->frame(), {0, 0, width, 103 * k}));
    EXPECT_TRUE(sameFrame(vc->headArticleView()->frame(), {0, 15 * k, width, 73 * k}));
    EXPECT_TRUE(sameFrame(vc->authorInfoView()->frame(), {0, 103.5 * k, width, 70 * k}));
    EXPECT_TRUE(sameFrame(vc->amountOfMoneyView()->frame(), {0, 174 * k, width, 220 * k}));
    EXPECT_TRUE(sameFrame(vc->thanksView()->frame(), {16 * k, 27 * k, width - 32 * k, 63 * k}));
    EXPECT_TRUE(sameFrame(vc->moneysView()->frame(), {0, 118 * k, width, 75 * k}));

    // Four pills a row spread between the 18 sp insets, two rows 15 sp apart.
    const double gap = (width - 36 * k - 4 * 76 * k) / 3;
    EXPECT_GE(gap, 10);
    auto grid = vc->moneysView();
    for (int item = 0; item < 8; ++item) {
        SCOPED_TRACE(item);
        auto cell = cellAt(vc, item);
        ASSERT_TRUE(cell);
        const ui::Rect cellShown = cell->convertRectToView(cell->bounds(), nullptr);
        const ui::Rect gridShown = grid->convertRectToView(grid->bounds(), nullptr);
        const ui::Rect shown{cellShown.x() - gridShown.x(), cellShown.y() - gridShown.y(),
                             cellShown.width(), cellShown.height()};
        EXPECT_TRUE(sameFrame(
            shown, {18 * k + (item % 4) * (76 * k + gap), (item / 4) * 45 * k, 76 * k, 30 * k}));
        EXPECT_TRUE(sameFrame(cell->titleLab()->frame(), {0, 0, 76 * k, 30 * k}));
        EXPECT_EQ(cell->cornerRadius(), 15 * k);
        EXPECT_EQ(cell->borderWidth(), 1 * k);
        EXPECT_EQ(cell->borderColor(), ui::Color::grey(136));
    }
    snapshot("reward-" + std::to_string(static_cast<int>(width)));
}

INSTANTIATE_TEST_SUITE_P(Widths, RewardScreenTest, ::testing::Values(375.0, 414.0));

// At every phone width, however many pills a row holds, each amount lies inside the grid and
// its block, on the screen, and a tap at its centre reaches it.
class RewardGridTest : public RewardScreenTest {};

TEST_P(RewardGridTest, EveryAmountCanBeSeenAndTapped) {
    auto vc = open(GetParam());
    auto block = vc->amountOfMoneyView();
    const ui::Rect blockShown = block->convertRectToView(block->bounds(), nullptr);
    const ui::Rect gridShown =
        vc->moneysView()->convertRectToView(vc->moneysView()->bounds(), nullptr);
    EXPECT_LE(gridShown.maxY(), blockShown.maxY());
    EXPECT_LE(blockShown.maxY(), window()->bounds().height());
    for (int item = 0; item < 8; ++item) {
        SCOPED_TRACE(item);
        auto cell = cellAt(vc, item);
        ASSERT_TRUE(cell);
        const ui::Rect shown = cell->convertRectToView(cell->bounds(), nullptr);
        EXPECT_GE(shown.minX(), gridShown.minX() - 1e-6);
        EXPECT_LE(shown.maxX(), gridShown.maxX() + 1e-6);
        EXPECT_GE(shown.minY(), gridShown.minY() - 1e-6);
        EXPECT_LE(shown.maxY(), gridShown.maxY() + 1e-6);
        auto hit = window()->hitTest({shown.midX(), shown.midY()});
        EXPECT_TRUE(hit && (hit == cell || hit->isDescendantOfView(*cell)));
    }
    snapshot("reward-grid-" + std::to_string(static_cast<int>(GetParam())));
}

// Every row is spread alike: each pill stands in line with the pill of its column in the first
// row, the last row's too.
TEST_P(RewardGridTest, EveryRowIsSpreadAlike) {
    auto vc = open(GetParam());
    const int perRow = GetParam() < 375 ? 3 : 4;
    for (int item = perRow; item < 8; ++item) {
        SCOPED_TRACE(item);
        auto cell = cellAt(vc, item);
        auto above = cellAt(vc, item % perRow);
        ASSERT_TRUE(cell && above);
        EXPECT_GT(cell->frame().y(), above->frame().maxY());
        EXPECT_NEAR(cell->frame().x(), above->frame().x(), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, RewardGridTest, ::testing::Values(320.0, 375.0, 414.0));

TEST_F(RewardScreenTest, FixedTextsAndAmounts) {
    auto vc = open(375);
    EXPECT_EQ(vc->title(), "");
    EXPECT_EQ(vc->dataArr(), (std::vector<std::string>{"2元", "5元", "10元", "30元", "50元", "80元",
                                                       "100元", "自定"}));
    expectCellLooks(vc);
    EXPECT_EQ(vc->headArticleView()->titleLab()->text(),
              "商品或服务的名称，提供商品或服务统一的样式列表。");
    EXPECT_EQ(vc->authorInfoView()->titleLab()->text(), "打赏给   这是作者的名称");
    EXPECT_EQ(vc->authorInfoView()->autographLab()->text(), "这是作者的签名介绍");
    EXPECT_TRUE(vc->authorInfoView()->followBtn()->isHidden());
}

// Neither an amount nor the header nor the author row does anything when tapped.
TEST_F(RewardScreenTest, TapsChangeNothing) {
    auto vc = open(375);
    for (int item = 0; item < 8; ++item) {
        tap(cellAt(vc, item));
    }
    tap(vc->headArticleView());
    tap(vc->authorInfoView());
    EXPECT_EQ(nav()->topViewController(), vc);
    expectCellLooks(vc);
}

// Cells handed out again take the look of their new place, not of the old one.
TEST_F(RewardScreenTest, ReusedCellsTakeTheLookOfTheirPlace) {
    auto vc = open(375);
    vc->setDataArr({"1元", "3元", "8元"});
    vc->moneysView()->reloadData();
    settle();
    expectCellLooks(vc);
    vc->setDataArr({"2元", "5元", "10元", "30元", "50元", "80元", "100元", "自定"});
    vc->moneysView()->reloadData();
    settle();
    expectCellLooks(vc);
}

} // namespace
