/*
 * Checks the withdrawal screen opened through MoneyScreenFixture. It covers the layout of the
 * band, the three entry rows, the picture and the two notes at widths 375 and 414, with lengths
 * scaled by s = width / 375. It also checks the amount field: it keeps digits only, and it shows
 * the caption font when empty and the entry font otherwise. Further tests cover focus moving
 * between the rows, a confirm with two different accounts that changes nothing, and the font rule
 * no longer running once the screen is gone. openWithdrawal gives the tests that do not need a
 * width parameter a screen at 375.
 */
#include "commerce/QRVWithdrawalsVC.h"
#include "platform/ui/text/Clipboard.h"
#include "shell/Style.h"
#include "tests/commerce/MoneyScreenFixture.h"

#include <gtest/gtest.h>

namespace {

using commercetest::sameFrame;

class WithdrawalScreenTest : public commercetest::MoneyScreenFixture {
protected:
    // Launches at the 375-point width before opening the screen, the same order the layout test
    // follows.
    std::shared_ptr<QRVWithdrawalsVC> openWithdrawal() {
        launchAt(375);
        return open<QRVWithdrawalsVC>();
    }
};

class WithdrawalLayoutTest : public WithdrawalScreenTest,
                             public ::testing::WithParamInterface<double> {};

TEST_P(WithdrawalLayoutTest, PlacesTheBandRowsPictureAndNotes) {
    const double width = GetParam();
    const double s = width / 375;
    launchAt(width);
    auto screen = open<QRVWithdrawalsVC>();
    EXPECT_EQ(screen->title(), "提现");
    const double height = screen->mainView()->bounds().height();
    auto page = screen->myScView();

    // The scrolling page fills the height above the 63s bar.
    EXPECT_TRUE(sameFrame(page->frame(), {0, 0, width, height - 63 * s}));
    EXPECT_TRUE(sameFrame(screen->bottomBarView()->frame(), {0, height - 63 * s, width, 63 * s}));
    EXPECT_TRUE(sameFrame(frameIn(screen->priceView(), page), {0, 0, width, 113 * s}));
    EXPECT_EQ(screen->priceLab()->text(), "\u00a5 150.00");
    EXPECT_NEAR(screen->priceLab()->frame().x(), 62 * s, 1e-6);
    // Holds the three 49s rows, which start every 49.5s, leaving 0.5s between rows.
    EXPECT_TRUE(sameFrame(frameIn(screen->btnsView(), page), {0, 113 * s, width, 147.5 * s}));

    struct Row {
        std::shared_ptr<QRVLabAndTextBtn> row;
        double top;
        const char* title;
        const char* placeholder;
    };
    for (const auto& r : {Row{screen->moneyBtn(), 0, "提现金额", "请输入提现金额"},
                          Row{screen->wechatBtn(), 49.5, "提现微信号", "提现微信号"},
                          Row{screen->confirmBtn(), 99, "确认微信号", "确认微信号"}}) {
        SCOPED_TRACE(r.title);
        EXPECT_TRUE(sameFrame(r.row->frame(), {0, r.top * s, width, 49 * s}));
        EXPECT_EQ(r.row->titleLab()->text(), r.title);
        EXPECT_EQ(r.row->detailsTf()->placeholder(), r.placeholder);
    }

    // The picture sits 28s under the rows. At 375 that puts it at 288.5.
    const double pictureTop = (113 + 147.5 + 28) * s;
    EXPECT_TRUE(
        sameFrame(frameIn(screen->QRCodeView(), page), {17 * s, pictureTop, 139 * s, 139 * s}));
    const double noteHeight = screen->wechatNum()->frame().height();
    const double warningHeight = screen->remakLab()->frame().height();
    // The line counts pin the heights read above to a two-line note and a three-line warning at
    // this width.
    EXPECT_EQ(screen->wechatNum()->textLayout().lines.size(), 2u);
    EXPECT_EQ(screen->remakLab()->textLayout().lines.size(), 3u);
    // 151s is the 139s picture plus a 12s gap.
    const double infoTop = pictureTop + 151 * s;
    // The note, a 12s gap, the warning and 2s below it.
    const double infoHeight = noteHeight + 12 * s + warningHeight + 2 * s;
    EXPECT_TRUE(sameFrame(frameIn(screen->wechatInfoView(), page),
                          {17 * s, infoTop, width - 36 * s, infoHeight}));
    EXPECT_TRUE(sameFrame(screen->wechatNum()->frame(), {0, 0, width - 36 * s, noteHeight}));
    EXPECT_EQ(screen->wechatNum()->lineSpacing(), 5 * s);
    // The page's content ends 2s below the info view.
    EXPECT_NEAR(page->contentSize().height, infoTop + infoHeight + 2 * s, 1e-6);

    // Scrolled to its end, the warning's last line and its margins show above the bar.
    page->setContentOffset(
        {0, std::max(0.0, page->contentSize().height - page->bounds().height())});
    settle();
    const ui::Rect warning = frameIn(screen->remakLab(), screen->mainView());
    // The warning's bottom plus a 4s margin must sit at or above the bar's top, within 1e-6.
    EXPECT_LE(warning.y() + warning.height() + 4 * s, height - 63 * s + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Widths, WithdrawalLayoutTest, ::testing::Values(375.0, 414.0));

TEST_F(WithdrawalScreenTest, TheAmountIsSmallUntilADigitIsTyped) {
    auto screen = openWithdrawal();
    auto field = screen->moneyBtn()->detailsTf();
    EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumberPad);
    EXPECT_EQ(field->textColor(), Style::moneyText);
    EXPECT_EQ(field->font(), Style::captionFont()) << "the placeholder shows at 13 sp";

    tap(screen->moneyBtn());
    ASSERT_TRUE(field->isFirstResponder());
    // Typing a digit switches the field to the entry font.
    field->insertText("5");
    EXPECT_EQ(field->font(), Style::entryFont());
    field->insertText("0");
    // Deleting back to one digit keeps the entry font; only the empty field (below) returns to the
    // caption font.
    field->deleteBackward();
    EXPECT_EQ(field->font(), Style::entryFont());
    field->deleteBackward();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->font(), Style::captionFont());
    snapshot("withdrawal-empty");
}

TEST_F(WithdrawalScreenTest, TheAmountTakesDigitsOnlyAsTypedAndAsPasted) {
    struct Case {
        const char* name;
        bool pasted;
        const char* input;
        const char* text;
    };
    // Typed input is filtered key by key: "-1.5a" keeps its 1 and 5 to give "15". A paste with any
    // non-digit is refused whole, so "12.50元" leaves the field empty.
    const Case cases[] = {
        {"typed digits", false, "150", "150"},
        {"typed sign, point and letters", false, "-1.5a", "15"},
        {"typed Chinese", false, "五十", ""},
        {"pasted amount with a point and a unit", true, "12.50元", ""},
        {"pasted digits", true, "1250", "1250"},
        {"pasted text without digits", true, "abc", ""},
    };
    auto screen = openWithdrawal();
    auto field = screen->moneyBtn()->detailsTf();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tap(screen->moneyBtn()->titleLab());
        ASSERT_TRUE(field->isFirstResponder());
        // Selecting all and deleting clears the previous case's text, so every case starts from an
        // empty field.
        field->performCommand(ui::TextCommand::SelectAll, false);
        field->deleteBackward();
        ASSERT_EQ(field->text(), "");
        if (c.pasted) {
            ui::Clipboard::general().setText(c.input);
            field->performCommand(ui::TextCommand::Paste, false);
        } else {
            // Splits the input into whole UTF-8 characters so each insertText is one key. Bytes
            // whose top two bits are 10 continue the current character, so a three-byte character
            // goes in as one string. The terminating NUL is never a continuation byte, which stops
            // the scan.
            for (const char* p = c.input; *p;) {
                // One character (one UTF-8 sequence) a key.
                const char* next = p + 1;
                while ((*next & 0xC0) == 0x80) {
                    ++next;
                }
                field->insertText(std::string(p, next));
                p = next;
            }
        }
        EXPECT_EQ(field->text(), c.text);
        // The font follows the rule from the expected text: entry font when it has digits, caption
        // font when it is empty.
        EXPECT_EQ(field->font(), *c.text ? Style::entryFont() : Style::captionFont());
    }
    tap(screen->moneyBtn());
    field->insertText("8");
    snapshot("withdrawal-amount");
}

TEST_F(WithdrawalScreenTest, ARowTapFocusesItsFieldAndThePageEndsEditing) {
    auto screen = openWithdrawal();
    for (const auto& row :
         {screen->moneyBtn(), screen->wechatBtn(), screen->confirmBtn(), screen->moneyBtn()}) {
        // Traces by each row's title text.
        SCOPED_TRACE(row->titleLab()->text());
        tap(row->titleLab());
        // Tapping the title, not the field itself, must focus the row's field. The repeated money
        // row shows focus can move back to an earlier row.
        EXPECT_TRUE(row->detailsTf()->isFirstResponder());
    }
    tap(screen->QRCodeView());
    // A tap on the picture ends editing, so the window has no first responder.
    EXPECT_FALSE(window()->firstResponder());
}

TEST_F(WithdrawalScreenTest, DifferentAccountsAndConfirmChangeNothing) {
    auto screen = openWithdrawal();
    tap(screen->wechatBtn());
    screen->wechatBtn()->detailsTf()->insertText("wx_a");
    tap(screen->confirmBtn());
    screen->confirmBtn()->detailsTf()->insertText("wx_b");
    // wx_a and wx_b differ, and tapping the right button here must leave the screen, the button's
    // title and both fields as they were.
    tap(screen->bottomBarView()->rightBtn());
    EXPECT_EQ(mineNav()->topViewController(), screen);
    EXPECT_EQ(screen->bottomBarView()->rightBtn()->currentTitle(), "确定");
    EXPECT_EQ(screen->wechatBtn()->detailsTf()->text(), "wx_a");
    EXPECT_EQ(screen->confirmBtn()->detailsTf()->text(), "wx_b");
    EXPECT_TRUE(screen->bottomBarView()->leftBtn()->isHidden());
    EXPECT_TRUE(screen->bottomBarView()->leftLab()->isHidden());
}

TEST_F(WithdrawalScreenTest, TheFontRuleEndsWithTheScreen) {
    auto screen = openWithdrawal();
    auto field = screen->moneyBtn()->detailsTf();
    // Watches the screen without keeping it alive, so the check below can prove it was freed.
    std::weak_ptr<QRVWithdrawalsVC> gone = screen;
    screen->leftClick();
    // leftClick pops the screen and reset drops the test's own reference; settle lets the pop end
    // before the check.
    screen.reset();
    settle();
    EXPECT_TRUE(gone.expired());
    // An edit of the field, which outlived the screen, reaches nothing.
    field->setText("7");
    // setText alone may send no control event, so the editing-changed event is sent by hand. The
    // font stays the caption font despite the text "7", which shows no handler ran.
    field->sendActionsForControlEvents(ui::ControlEventEditingChanged);
    EXPECT_EQ(field->font(), Style::captionFont());
}

} // namespace
