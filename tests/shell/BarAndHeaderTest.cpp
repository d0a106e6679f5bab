/*
 * Checks the layout, styling and touch handling of two shell widgets: a bar with a price label, a
 * count label and two buttons, and an author header with an icon, two labels and a follow button.
 * Each test builds a widget, places it in the WidgetHost window with place, then reads back
 * frames, fonts and colours. useWidth switches the screen width, and every size is expected to
 * scale by k = width / 375. Taps are sent with the host's tap helper and counted through targets
 * the test adds.
 */
#include "platform/ui/views/Screen.h"
#include "shell/widgets/QRVPayOrTabbarView.h"
#include "shell/widgets/QRVTitleAndIcoView.h"
#include "shell/widgets/UIImageColor.h"
#include "tests/shell/WidgetHost.h"

namespace {

using testsupport::frameInWindow;
using testsupport::sameRect;

// The two screen widths the scaled layouts are checked at; at 414 the scale k is 1.104.
const double kWidths[] = {375, 414};

class PayOrTabbarViewTest : public testsupport::WidgetHost {};

TEST_F(PayOrTabbarViewTest, Layout) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        // Design sizes are given for a 375 sp wide screen, so each expected length is multiplied
        // by k.
        double k = width / 375;
        auto bar = QRVPayOrTabbarView::create();
        // The count label is given text and shown so that its intrinsic width is non-zero and its
        // frame can be checked.
        bar->textNumLab()->setText("还可以输入20个字");
        bar->textNumLab()->setHidden(false);
        place(bar, {0, 600, width, 49});

        // Buttons are laid out from the right edge: a 15 sp margin, the 76 sp right button, a 14
        // sp gap, then the left button. At 375 that gives rightX 284 and leftX 194, and buttonY
        // (49 - 30) / 2 = 9.5 centres the 30 sp buttons in the 49 sp bar.
        double rightX = width - 15 * k - 76 * k;
        double leftX = rightX - 14 * k - 76 * k;
        double buttonY = (49 - 30 * k) / 2;
        EXPECT_TRUE(sameRect(bar->topLineView()->frame(), {0, 0, width, 0.5}));
        EXPECT_TRUE(sameRect(bar->rightBtn()->frame(), {rightX, buttonY, 76 * k, 30 * k}));
        EXPECT_TRUE(sameRect(bar->leftBtn()->frame(), {leftX, buttonY, 76 * k, 30 * k}));
        // The price label starts at 59 sp, stops 5 sp before the left button and fills the bar's
        // full height.
        EXPECT_TRUE(sameRect(bar->leftLab()->frame(), {59 * k, 0, leftX - 5 * k - 59 * k, 49}));
        double textWidth = bar->textNumLab()->intrinsicContentSize().width;
        EXPECT_GT(textWidth, 0);
        // The count label is sized by its content, so its width is read from intrinsicContentSize
        // rather than predicted.
        EXPECT_TRUE(sameRect(bar->textNumLab()->frame(), {17 * k, 0, textWidth, 49}));

        for (const auto& button : {bar->leftBtn(), bar->rightBtn()}) {
            EXPECT_EQ(button->borderWidth(), 0.5);
            EXPECT_EQ(button->borderColor(), ui::Color::grey(136));
            // A radius of half the 30 sp height gives each button round ends.
            EXPECT_EQ(button->cornerRadius(), 15 * k);
            EXPECT_TRUE(button->clipsToBounds());
            EXPECT_EQ(button->titleColorForState(ui::ControlStateNormal), ui::Color::grey(136));
            EXPECT_EQ(button->titleLabel()->font(), ui::Font::systemFont(16 * k));
        }
        EXPECT_EQ(bar->leftLab()->font(), ui::Font::systemFont(16 * k));
        EXPECT_EQ(bar->textNumLab()->font(), ui::Font::systemFont(13 * k));
    }
}

TEST_F(PayOrTabbarViewTest, FreshBarShowsTheStripTheRuleAndTwoEmptyButtons) {
    auto bar = QRVPayOrTabbarView::create();
    EXPECT_EQ(bar->backgroundColor(), ui::Color::grey(248));
    EXPECT_EQ(bar->topLineView()->backgroundColor(), ui::Color::grey(221));
    // Subviews must come in this order; later ones draw over earlier ones.
    const std::vector<std::shared_ptr<ui::View>> order = {
        bar->topLineView(), bar->rightBtn(), bar->leftBtn(), bar->leftLab(), bar->textNumLab()};
    EXPECT_EQ(bar->subviews(), order);
    EXPECT_EQ(bar->rightBtn()->titleForState(ui::ControlStateNormal), "");
    EXPECT_EQ(bar->leftBtn()->titleForState(ui::ControlStateNormal), "");
    EXPECT_EQ(bar->leftLab()->text(), "");
    EXPECT_EQ(bar->leftLab()->textColor(), ui::Color::rgb(187, 174, 128));
    // The count label starts hidden, which is why Layout has to unhide it before checking its
    // frame.
    EXPECT_TRUE(bar->textNumLab()->isHidden());
    EXPECT_EQ(bar->textNumLab()->textColor(), ui::Color::grey(136));
}

// Hidden parts keep their constraints: nothing moves into their place.
TEST_F(PayOrTabbarViewTest, HidingTheLeftButtonMovesNothing) {
    auto bar = QRVPayOrTabbarView::create();
    place(bar, {0, 600, 375, 49});
    ui::Rect right = bar->rightBtn()->frame();
    ui::Rect label = bar->leftLab()->frame();

    bar->leftBtn()->setHidden(true);
    bar->leftLab()->setText("待付款 58.00元");
    // Laying out again after the changes is what would move the frames if hidden views gave up
    // their constraints.
    window->layoutIfNeeded();

    EXPECT_EQ(bar->rightBtn()->frame(), right);
    EXPECT_EQ(bar->leftLab()->frame(), label);
}

TEST_F(PayOrTabbarViewTest, LongPriceTextIsCutOnOneLine) {
    auto bar = QRVPayOrTabbarView::create();
    // The text is longer than the label's width at 375, so the label must truncate to one line
    // rather than wrap.
    bar->leftLab()->setText("待付款 58.00元，另有运费与包装费用合计十二元整");
    place(bar, {0, 600, 375, 49});
    auto lines = bar->leftLab()->textLayout().lines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].truncated);
}

TEST_F(PayOrTabbarViewTest, OwnersActionsRunOnTap) {
    auto bar = QRVPayOrTabbarView::create();
    place(bar, {0, 600, 375, 49});
    int taps = 0;
    // Only the left button has this target, so a count of 1 shows the right button's tap did not
    // reach it.
    bar->leftBtn()->addTarget([&taps](ui::Control&) { ++taps; }, ui::ControlEventTouchUpInside);
    tap(bar->leftBtn());
    tap(bar->rightBtn());
    EXPECT_EQ(taps, 1);
}

class TitleAndIcoViewTest : public testsupport::WidgetHost {
protected:
    // Every part is filled so the labels have real intrinsic sizes and the follow button has a
    // title.
    static std::shared_ptr<QRVTitleAndIcoView> authorHeader() {
        auto header = QRVTitleAndIcoView::create();
        header->icoView()->setImage(UIImageColor::imageWithColor(ui::Color::rgb(0, 200, 232)));
        header->titleLab()->setText("文章作者的名字");
        header->autographLab()->setText("发布时间和阅读量");
        header->followBtn()->setTitle("关注", ui::ControlStateNormal);
        return header;
    }
};

// In a 70 sp header the two labels cannot both have their natural heights: the name keeps its
// own and the signature takes what is left.
TEST_F(TitleAndIcoViewTest, LayoutAtTheHoldersHeight) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        auto header = authorHeader();
        // The header's height scales too: 70 sp at 375 and 77.28 at 414.
        place(header, {0, 100, width, 70 * k});

        double followX = width - 12 * k - 61 * k;
        double nameX = 59 * k;
        // The name runs from 59 sp to 21 sp past the follow button's left edge, so it passes under
        // the button; at 375 that is 302 + 21 - 59 = 264.
        double nameWidth = followX + 21 * k - nameX;
        double nameHeight = header->titleLab()->intrinsicContentSize().height;
        double signatureHeight = header->autographLab()->intrinsicContentSize().height;
        // Between the name's top at 22 sp and the signature's bottom at 52 sp, less the 5 sp gap,
        // only 25 sp remain, so this guards that the squeezed case is really the one being tested.
        ASSERT_GT(nameHeight + signatureHeight, 25 * k);
        EXPECT_TRUE(sameRect(header->icoView()->frame(), {12 * k, 20 * k, 35 * k, 35 * k}));
        EXPECT_TRUE(sameRect(header->followBtn()->frame(), {followX, 25 * k, 61 * k, 24 * k}));
        EXPECT_TRUE(sameRect(header->titleLab()->frame(), {nameX, 22 * k, nameWidth, nameHeight}));
        // The signature starts 5 sp under the name and ends at 52 sp, 18 sp above the header's
        // bottom, so its height is whatever is left.
        double signatureTop = 22 * k + nameHeight + 5 * k;
        EXPECT_TRUE(sameRect(header->autographLab()->frame(),
                             {nameX, signatureTop, nameWidth, 52 * k - signatureTop}));

        // Half the 35 sp side, so the icon is drawn as a circle.
        EXPECT_EQ(header->icoView()->cornerRadius(), 17.5 * k);
        EXPECT_EQ(header->followBtn()->cornerRadius(), 12 * k);
        EXPECT_EQ(header->titleLab()->font(), ui::Font::systemFont(14 * k));
        EXPECT_EQ(header->autographLab()->font(), ui::Font::systemFont(11 * k));
    }
}

// With room to spare the name still keeps its height, pinned at the top.
TEST_F(TitleAndIcoViewTest, TallHeaderGivesTheRoomToTheSignature) {
    auto header = authorHeader();
    place(header, {0, 0, 375, 120});
    double nameHeight = header->titleLab()->intrinsicContentSize().height;
    // At 375 the name's width, 375 - 111, is the same 264 as in the squeezed case.
    EXPECT_TRUE(sameRect(header->titleLab()->frame(), {59, 22, 375 - 111, nameHeight}));
    EXPECT_NEAR(header->autographLab()->frame().y(), 27 + nameHeight, 1e-6);
    // The signature's bottom stays 18 sp above the header's bottom: 120 - 18 = 102, as 70 - 18 =
    // 52 in the squeezed header.
    EXPECT_NEAR(header->autographLab()->frame().maxY(), 102, 1e-6);
}

TEST_F(TitleAndIcoViewTest, NameHasTheSameExtentWithTheFollowButtonHidden) {
    auto shown = authorHeader();
    auto hidden = authorHeader();
    // Hiding the button keeps its constraints, so the name's frame must not widen.
    hidden->followBtn()->setHidden(true);
    place(shown, {0, 0, 375, 70});
    place(hidden, {0, 100, 375, 70});
    EXPECT_EQ(hidden->titleLab()->frame(), shown->titleLab()->frame());
    // The follow pill lies above the name and covers its last 21 sp.
    EXPECT_EQ(shown->subviews().back(), shown->followBtn());
    EXPECT_NEAR(shown->titleLab()->frame().maxX() - shown->followBtn()->frame().x(), 21, 1e-6);
}

TEST_F(TitleAndIcoViewTest, FollowButtonTakesTouchesOnlyWhileTheHeaderDoes) {
    struct Case {
        bool interaction;
        int taps;
    };
    // One header accepts touches and one does not; the disabled header is expected to keep the tap
    // from its button.
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.interaction);
        auto header = authorHeader();
        header->setUserInteractionEnabled(c.interaction);
        place(header, {0, 0, 375, 70});
        int taps = 0;
        header->followBtn()->addTarget([&taps](ui::Control&) { ++taps; },
                                       ui::ControlEventTouchUpInside);
        tap(header->followBtn());
        EXPECT_EQ(taps, c.taps);
        // Each case's header leaves the window so the next case's header is the only one under the
        // tap.
        header->removeFromSuperview();
    }
}

} // namespace
