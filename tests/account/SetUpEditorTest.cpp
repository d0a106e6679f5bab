/*
 * Checks the one-line and multi-line set-up editors as a person uses them. A table of cases types,
 * pastes, deletes and composes into the text box, then compares the committed text and the
 * remaining-count label. Each case is opened through the settings fixture after its title is set,
 * and the maximum is expected to follow from that title. Further tests cover masking for the two
 * password titles, confirm and back buttons that pass nothing on, and the panel's frames at both
 * heights.
 */
#include "account/QRVSetUpForMoreVC.h"
#include "account/QRVSetUpForOneVC.h"
#include "platform/ui/text/Clipboard.h"
#include "tests/account/SettingsFixture.h"

#include <string>
#include <vector>

namespace {

using accounttest::SettingsFixture;

// Expected text of the count label for the number of characters still allowed; a maximum of 10
// with three CJK characters typed gives 7.
std::string counter(long remaining) {
    return "还可以输入" + std::to_string(remaining) + "个字";
}

// One input step as a person makes it.
struct Step {
    // Type inserts text as the keyboard does, Paste runs the paste command on text put on the
    // general clipboard, Delete removes backward once, Compose sets marked text as an input method
    // does, and Commit unmarks it.
    enum Kind { Type, Paste, Delete, Compose, Commit } kind;
    std::string text;
};

// One table row: the editor kind and title to open, the maximum that title should give, the steps,
// and the committed text and remaining count expected after them.
struct EditorCase {
    const char* name;
    bool multiLine;
    const char* title;
    long maximum;
    std::vector<Step> steps;
    std::string text;
    long remaining;
};

// Nine characters, one below the maximum of ten, so a following emoji that counts two cannot fit.
const std::string k9Cjk = "一二三四五六七八九";
// One below the address maximum of 80, leaving room for one unit but not for an emoji.
const std::string k79 = std::string(79, 'a');

// Emoji count two and are kept or dropped whole. Nine CJK characters plus an emoji would make 11
// against 10, so the emoji goes and 1 remains, while eight digits plus an emoji make exactly 10.
// In the paste case the first line and its break count 4, so only 26 of the 30 pasted letters fit.
const std::vector<EditorCase> kCases = {
    {"SexTakesOneCharacter", false, "性别", 1, {{Step::Type, "男"}}, "男", 0},
    {"SexCutsTheSecond", false, "性别", 1, {{Step::Type, "男"}, {Step::Type, "女"}}, "男", 0},
    {"ExactlyTheMaximumStays", false, "昵称", 10, {{Step::Type, "0123456789"}}, "0123456789", 0},
    {"PhoneCutsTheEleventhDigit",
     false,
     "电话",
     10,
     {{Step::Type, "12345678901"}},
     "1234567890",
     0},
    {"CjkCountsOneEach", false, "姓名", 10, {{Step::Type, "林小岚"}}, "林小岚", 7},
    {"EmojiCountsTwo", false, "提现微信号", 10, {{Step::Type, "ab😀"}}, "ab😀", 6},
    {"AnEmojiPastTheMaximumGoesWhole",
     false,
     "昵称",
     10,
     {{Step::Type, k9Cjk}, {Step::Type, "😀"}},
     k9Cjk,
     1},
    {"AnEmojiThatFitsStays",
     false,
     "昵称",
     10,
     {{Step::Type, "12345678"}, {Step::Type, "😀"}},
     "12345678😀",
     0},
    {"DeletingAnEmojiGivesTwoBack",
     false,
     "昵称",
     10,
     {{Step::Type, "ab😀"}, {Step::Delete, ""}},
     "ab",
     8},
    {"ReturnIsRefused", false, "昵称", 10, {{Step::Type, "ab"}, {Step::Type, "\n"}}, "ab", 8},
    {"AnyOtherTitleAllowsTen", false, "手机号", 10, {{Step::Type, "12345678901"}}, "1234567890", 0},
    {"SignatureAllowsThirty",
     true,
     "签名",
     30,
     {{Step::Type, std::string(31, 'x')}},
     std::string(30, 'x'),
     0},
    {"AddressAllowsEighty", true, "地址", 80, {{Step::Type, k79}}, k79, 1},
    {"AddressCutsAnEmojiWhole", true, "地址", 80, {{Step::Type, k79}, {Step::Type, "😀"}}, k79, 1},
    {"PastedLineBreaksStayAndTheRestIsCut",
     true,
     "签名",
     30,
     {{Step::Paste, "第一行\n" + std::string(30, 'y')}},
     "第一行\n" + std::string(26, 'y'),
     0},
    // A composition is neither counted nor cut until it is committed.
    {"ACompositionIsNotCut",
     false,
     "性别",
     1,
     {{Step::Type, "男"}, {Step::Compose, "nv"}},
     "男",
     0},
    {"ACommittedCompositionIsCut",
     false,
     "性别",
     1,
     {{Step::Compose, "nan"}, {Step::Type, "男人"}},
     "男",
     0},
};

class SetUpEditorTest : public SettingsFixture, public ::testing::WithParamInterface<EditorCase> {
protected:
    // Sets the title before `open` pushes the screen; both classes are returned through the shared
    // editor base.
    std::shared_ptr<QRVSetUpEditorVC> openEditor(const EditorCase& c) {
        if (c.multiLine) {
            auto editor = std::make_shared<QRVSetUpForMoreVC>();
            editor->setMoreTitleStr(c.title);
            return open(editor);
        }
        auto editor = std::make_shared<QRVSetUpForOneVC>();
        editor->setOneTitleStr(c.title);
        return open(editor);
    }
};

TEST_P(SetUpEditorTest, CountsAndCutsWhatIsTyped) {
    const EditorCase& c = GetParam();
    auto editor = openEditor(c);
    auto box = editor->myTextView();
    auto count = editor->confirmTextView()->textNumLab();
    EXPECT_EQ(editor->title(), c.title);
    EXPECT_EQ(editor->TEXT_MAXLENGTH(), c.maximum);
    EXPECT_EQ(count->text(), counter(c.maximum));
    EXPECT_FALSE(box->isFirstResponder()) << "the keyboard waits for a tap";

    // The tap makes the box first responder, which the input steps below need.
    tap(box);
    ASSERT_TRUE(box->isFirstResponder());
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Type:
            box->insertText(step.text);
            break;
        case Step::Paste:
            ui::Clipboard::general().setText(step.text);
            box->performCommand(ui::TextCommand::Paste, false);
            break;
        case Step::Delete:
            box->deleteBackward();
            break;
        case Step::Compose:
            box->setMarkedText(step.text);
            break;
        case Step::Commit:
            box->unmarkText();
            break;
        }
        // Settles after every step so each one is cut and counted before the next meets the text.
        settle(0);
    }
    EXPECT_EQ(box->text(), c.text);
    EXPECT_EQ(count->text(), counter(c.remaining));
    // Only when a composition is still marked: the shown text is the committed text followed by
    // the marked text, which is neither counted nor cut.
    if (!box->markedText().empty()) {
        EXPECT_EQ(box->displayedText(), c.text + box->markedText())
            << "the composition stays whole while it is in progress";
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, SetUpEditorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SetUpEditorScreenTest : public SettingsFixture {};

// Both password titles show one bullet per character typed while the box's text keeps what was
// typed. Each editor is popped so the next opens from the same stack.
TEST_F(SetUpEditorScreenTest, ThePasswordEditorsMaskWhatIsTyped) {
    for (const char* title : {"修改密码", "确认密码", "手机号"}) {
        SCOPED_TRACE(title);
        auto editor = std::make_shared<QRVSetUpForOneVC>();
        editor->setOneTitleStr(title);
        open(editor);
        tap(editor->myTextView());
        editor->myTextView()->insertText("ab1");
        settle(0);
        const bool masked = std::string(title) != "手机号";
        EXPECT_EQ(editor->myTextView()->displayedText(), masked ? "•••" : "ab1");
        EXPECT_EQ(editor->myTextView()->text(), "ab1");
        mineNav()->popViewControllerAnimated(false);
        settle();
    }
}

// The given details value does not appear in the box, and the bar's right button leaves the editor
// on top. Leaving by the left button pops to the root, and neither step calls the back block.
TEST_F(SetUpEditorScreenTest, ConfirmDoesNothingAndBackDropsTheText) {
    std::string received;
    auto editor = std::make_shared<QRVSetUpForOneVC>();
    editor->setOneTitleStr("昵称");
    editor->setOneDetailsStr("白马王子的马");
    editor->setSetUpOneBackBlock([&](const std::string& text) { received = text; });
    open(editor);
    EXPECT_EQ(editor->myTextView()->text(), "") << "the given value is not shown";
    tap(editor->myTextView());
    editor->myTextView()->insertText("新名字");
    tap(editor->confirmTextView()->rightBtn());
    EXPECT_EQ(top<QRVSetUpForOneVC>(), editor);
    EXPECT_EQ(received, "");
    editor->leftClick();
    settle();
    EXPECT_EQ(mineNav()->viewControllers().size(), 1u);
    EXPECT_EQ(received, "");
}

// With no title, the box is 50 high for one line and 175 for several. The 69-high bar sits under
// it after an 18 top margin, so the panel is 137 or 262 high, and the box is inset 17 on each side
// of 375, leaving 341.
TEST_F(SetUpEditorScreenTest, ThePanelHoldsTheBoxAndTheBar) {
    for (bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine);
        std::shared_ptr<QRVSetUpEditorVC> editor;
        if (multiLine) {
            editor = open<QRVSetUpForMoreVC>();
        } else {
            editor = open<QRVSetUpForOneVC>();
        }
        const double box = multiLine ? 175 : 50;
        EXPECT_EQ(editor->TEXT_MAXLENGTH(), multiLine ? 30 : 10) << "no title";
        EXPECT_EQ(editor->backgroundView()->frame(), (ui::Rect{0, 0, 375, 18 + box + 69}));
        EXPECT_EQ(editor->myTextView()->frame(), (ui::Rect{17, 18, 341, box}));
        EXPECT_EQ(editor->confirmTextView()->frame(), (ui::Rect{0, 18 + box, 375, 69}));
        tap(editor->myTextView());
        editor->myTextView()->insertText("城市生活😀");
        settle();
        snapshot(multiLine ? "editor_more" : "editor_one");
        mineNav()->popViewControllerAnimated(false);
        settle();
    }
}

} // namespace
