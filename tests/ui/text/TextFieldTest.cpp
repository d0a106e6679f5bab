/*
 * Drives a TextField placed in the test window through keyboard and input-method edits, taps,
 * secure entry, a left view, sizing and a delegate, checking text, composition, caret and editing
 * events. SetUp adds the field and logs each editing event by a short name into events. apply
 * turns one Edit into the matching field call. Most tests focus the field, clear events so
 * focusing isn't counted, apply edits, then resign or end editing so the next case starts idle.
 */
#include "platform/ui/text/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/TextMeasurer.h"
#include "tests/ui/ControlsTesting.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using ui::TextField;

// One thing the keyboard or the input method does to the field.
struct Edit {
    // Insert and Mark use text; Delete, Unmark and Resign ignore it.
    enum Kind { Insert, Delete, Mark, Unmark, Resign } kind;
    std::string text;
};

Edit insert(std::string text) {
    return {Edit::Insert, std::move(text)};
}
Edit mark(std::string text) {
    return {Edit::Mark, std::move(text)};
}
const Edit del{Edit::Delete, {}};
const Edit unmark{Edit::Unmark, {}};
const Edit resign{Edit::Resign, {}};

// A field in the window whose editing events are logged by name.
class TextFieldTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        field = std::make_shared<TextField>(Rect{20, 100, 200, 40});
        window->addSubview(field);
        const std::vector<std::pair<unsigned, std::string>> names = {
            {ui::ControlEventEditingDidBegin, "begin"},
            {ui::ControlEventEditingChanged, "changed"},
            {ui::ControlEventEditingDidEnd, "end"},
            {ui::ControlEventEditingDidEndOnExit, "exit"},
        };
        for (const auto& [event, name] : names) {
            // name is captured by value, so each target keeps its own label after the loop.
            field->addTarget([this, name](ui::Control&) { events.push_back(name); }, event);
        }
    }
    void TearDown() override {
        window->endEditing(true);
        ControlsTest::TearDown();
    }

    void apply(const Edit& edit) {
        switch (edit.kind) {
        case Edit::Insert:
            field->insertText(edit.text);
            break;
        case Edit::Delete:
            field->deleteBackward();
            break;
        case Edit::Mark:
            field->setMarkedText(edit.text);
            break;
        case Edit::Unmark:
            field->unmarkText();
            break;
        case Edit::Resign:
            field->resignFirstResponder();
            break;
        }
    }

    std::shared_ptr<TextField> field;
    std::vector<std::string> events;
};

// Marking text sends nothing. changed comes whenever text() changes: on insert, on delete, on
// unmark, or when resigning commits the composition; a cancelled composition sends nothing. A lone
// "\n" sends exit and inserts nothing, and breaks inside longer text are dropped. Delete removes a
// whole character such as the family emoji, and inside a composition it only shortens it, "nih" to
// "ni", or removes it before reaching the text.
TEST_F(TextFieldTest, EditsAtTheEndOneCharacterAtATime) {
    struct Case {
        std::string name;
        std::vector<Edit> edits;
        std::string text;
        std::string marked;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"typing", {insert("ab"), insert("你好")}, "ab你好", "", {"changed", "changed"}},
        {"nothing typed", {insert("")}, "", "", {}},
        {"delete a letter", {insert("abc"), del}, "ab", "", {"changed", "changed"}},
        {"delete an emoji with a skin tone",
         {insert("a👍🏽"), del},
         "a",
         "",
         {"changed", "changed"}},
        {"delete a family emoji",
         {insert("x👨‍👩‍👧"), del},
         "x",
         "",
         {"changed", "changed"}},
        {"delete a flag", {insert("中🇨🇳"), del}, "中", "", {"changed", "changed"}},
        {"delete a letter with a combining accent",
         {insert("cafe\u0301"), del},
         "caf",
         "",
         {"changed", "changed"}},
        {"delete when empty", {del}, "", "", {}},
        {"return ends on exit and inserts nothing",
         {insert("ab"), insert("\n")},
         "ab",
         "",
         {"changed", "exit"}},
        {"line breaks inside typed text are dropped", {insert("a\nb\r\n")}, "ab", "", {"changed"}},
        {"compose then commit", {mark("ni"), mark("nih"), insert("你好")}, "你好", "", {"changed"}},
        {"compose then end the composition",
         {insert("a"), mark("hao"), unmark},
         "ahao",
         "",
         {"changed", "changed"}},
        {"compose then cancel", {mark("ni"), mark("")}, "", "", {}},
        {"compose then delete in the composition",
         {insert("a"), mark("nih"), del},
         "a",
         "ni",
         {"changed"}},
        {"delete through the composition, then the text",
         {insert("a"), mark("n"), del, del},
         "",
         "",
         {"changed", "changed"}},
        {"compose then resign commits",
         {insert("a"), mark("ni"), resign},
         "ani",
         "",
         {"changed", "changed", "end"}},
        {"resign without a composition", {insert("a"), resign}, "a", "", {"changed", "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText("");
        ASSERT_TRUE(field->becomeFirstResponder());
        // Clearing after focusing drops the begin event, so only the edits' events are compared.
        events.clear();
        for (const Edit& edit : c.edits) {
            apply(edit);
        }
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->markedText(), c.marked);
        EXPECT_EQ(events, c.events);
        field->resignFirstResponder();
    }
}

TEST_F(TextFieldTest, SettingTheTextSendsNothingAndEndsTheComposition) {
    // Runs unfocused, then focused with a composition; either way setText replaces the text, drops
    // the marked text and sends no event.
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "not editing");
        if (editing) {
            ASSERT_TRUE(field->becomeFirstResponder());
            field->setMarkedText("ni");
        }
        events.clear();
        field->setText("13912345678");
        EXPECT_EQ(field->text(), "13912345678");
        EXPECT_EQ(field->markedText(), "");
        EXPECT_TRUE(events.empty());
        field->resignFirstResponder();
    }
}

// Each case restores an enabled field in the window holding "ab", then prepare leaves it unfocused
// or disabled. The edits, including a return, must then change nothing and send nothing. Re-adding
// the field each time keeps every case starting in the window.
TEST_F(TextFieldTest, EditsOnlyWhileFirstResponderAndEnabled) {
    const std::vector<Edit> edits = {insert("x"), del, mark("ni"), unmark, insert("\n")};
    struct Case {
        std::string name;
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"never focused", [] {}},
        {"resigned",
         [&] {
             field->becomeFirstResponder();
             field->resignFirstResponder();
         }},
        {"disabled while editing",
         [&] {
             field->becomeFirstResponder();
             field->setEnabled(false);
         }},
        {"disabled, then asked to focus",
         [&] {
             field->setEnabled(false);
             EXPECT_FALSE(field->becomeFirstResponder());
         }},
        {"out of any window",
         [&] {
             field->removeFromSuperview();
             EXPECT_FALSE(field->becomeFirstResponder());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setEnabled(true);
        window->addSubview(field);
        field->setText("ab");
        c.prepare();
        // Cleared after prepare, so begin and end sent while preparing aren't compared.
        events.clear();
        for (const Edit& edit : edits) {
            apply(edit);
        }
        EXPECT_EQ(field->text(), "ab");
        EXPECT_EQ(field->markedText(), "");
        EXPECT_EQ(events, std::vector<std::string>{});
        window->endEditing(true);
    }
}

// Steps share one field, one observer and their state, and run in order. The observer keeps only
// names starting with "Keyboard". A touch that begins on the field and ends at {100, 600} doesn't
// begin editing. Moving focus to other sends end for field with one KeyboardWillShow and no hide.
// The later endEditing hides the keyboard with no event, since only field's events are logged.
TEST_F(TextFieldTest, ATapBeginsEditingAndBringsUpTheKeyboard) {
    auto other = std::make_shared<TextField>(Rect{20, 200, 200, 40});
    window->addSubview(other);
    std::vector<std::string> keyboard;
    auto owner = std::make_shared<int>();
    foundation::NotificationCenter::defaultCenter().addObserver(
        owner, "", nullptr, [&](const foundation::Notification& n) {
            if (n.name.starts_with("Keyboard")) {
                keyboard.push_back(n.name);
            }
        });
    struct Step {
        std::string name;
        std::function<void()> action;
        std::vector<std::string> events;
        std::vector<std::string> keyboard;
        bool editing;
    };
    const std::vector<Step> steps = {
        {"tap", [&] { tap(*field); }, {"begin"}, {"KeyboardWillShow"}, true},
        {"tap again", [&] { tap(*field); }, {}, {}, true},
        {"finger lifted far away",
         [&] {
             field->resignFirstResponder();
             // Converting to a nullptr view turns the field-local point {100, 20} into the
             // coordinates send takes, the same space as {100, 600}.
             send(field->convertPointToView({100, 20}, nullptr), ui::TouchPhase::Began);
             send({100, 600}, ui::TouchPhase::Ended);
         },
         {"end"},
         {"KeyboardWillHide"},
         false},
        {"tap, then tap another field",
         [&] {
             tap(*field);
             tap(*other);
         },
         {"begin", "end"},
         {"KeyboardWillShow"},
         false},
        {"end editing", [&] { window->endEditing(true); }, {}, {"KeyboardWillHide"}, false},
        {"tap while disabled",
         [&] {
             field->setEnabled(false);
             tap(*field);
             field->setEnabled(true);
         },
         {},
         {},
         false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        events.clear();
        keyboard.clear();
        s.action();
        EXPECT_EQ(events, s.events);
        EXPECT_EQ(keyboard, s.keyboard);
        EXPECT_EQ(field->isEditing(), s.editing);
        EXPECT_EQ(field->isFirstResponder(), s.editing);
    }
    EXPECT_FALSE(other->isEditing());
}

// Each tap's x is interpolated at fraction at between the widths of before and before + character
// in the field's font. The caret must land at the UTF-16 length of the text up to the nearer
// boundary. The family emoji, three people of two units joined by two joiners, is 8 units, so a
// tap at 0.7 after "a" gives 9. The last case relies on a field that has stopped editing showing
// its text from the start.
TEST_F(TextFieldTest, ATapPlacesTheCaretAtTheNearestCharacterBoundaryInTheTextAsItShows) {
    struct Case {
        std::string name;
        bool editing;
        std::string before; // the text is before + character + after
        std::string character;
        std::string after;
        double at; // where the tap lands across the character, 0 to 1
        bool endsAfter;
    };
    const std::string digits = "1391234567813912345678139123456789";
    const std::vector<Case> cases = {
        {"a family's first half", true, "a", "👨‍👩‍👧", "b", 0.3, false},
        {"a family's second half", true, "a", "👨‍👩‍👧", "b", 0.7, true},
        {"a flag's second half", true, "中", "🇨🇳", "文", 0.7, true},
        {"a rainbow flag's first half", true, "a", "🏳️‍🌈", "b", 0.3, false},
        {"a rainbow flag's second half", true, "a", "🏳️‍🌈", "b", 0.7, true},
        {"a keycap's second half", true, "a", "1️⃣", "b", 0.6, true},
        {"a skin tone's first half", true, "x", "👍🏽", "", 0.4, false},
        {"a long text after editing ended shows its start", false, "13", "9", digits.substr(3), 0.8,
         true},
    };
    ui::TextMeasurer& measurer = ui::TextMeasurer::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(c.before + c.character + c.after);
        if (c.editing) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        double from = measurer.size(c.before, {field->font()}).width;
        double to = measurer.size(c.before + c.character, {field->font()}).width;
        // y 20 is half the field's height of 40.
        tap(*field, {from + c.at * (to - from), 20});
        ASSERT_TRUE(field->isEditing());
        std::size_t caret =
            foundation::utf16Length(c.endsAfter ? c.before + c.character : c.before);
        EXPECT_EQ(field->selectedRange(), (ui::TextRange{caret, 0}));
        window->endEditing(true);
    }
}

// The target resigns the field from inside the changed event. Resigning commits "ni" and sends
// changed, so the target resigns again during that commit. The field must still send one changed
// and one end and keep "ni".
TEST_F(TextFieldTest, AnActionMayEndEditingWhileTheCompositionIsCommitted) {
    ASSERT_TRUE(field->becomeFirstResponder());
    field->setMarkedText("ni");
    field->addTarget([](ui::Control& c) { c.resignFirstResponder(); },
                     ui::ControlEventEditingChanged);
    events.clear();
    field->resignFirstResponder();
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "end"}));
    EXPECT_EQ(field->text(), "ni");
}

// "a", the thumbs-up with skin tone, "e" with its accent and "中" are four user-perceived
// characters, hence four dots, while text() keeps the real string. The composition is dotted too,
// one per character of "pw".
TEST_F(TextFieldTest, SecureEntryShowsOneDotPerCharacterAndRefusesTheInputMethod) {
    EXPECT_TRUE(field->acceptsInputMethod());
    field->setText("a👍🏽e\u0301中");
    EXPECT_EQ(field->displayedText(), "a👍🏽e\u0301中");
    field->setSecureTextEntry(true);
    EXPECT_FALSE(field->acceptsInputMethod());
    EXPECT_EQ(field->displayedText(), "••••");
    EXPECT_EQ(field->text(), "a👍🏽e\u0301中");
    ASSERT_TRUE(field->becomeFirstResponder());
    field->setMarkedText("pw");
    EXPECT_EQ(field->displayedMarkedText(), "••");
}

// The 30 by 16 icon is centred in the 40-high field at y = (40 - 16) / 2 = 12. While it shows, the
// text rect starts after it: x 30, width 200 - 30 = 170. The 20 by 50 replacement is centred at
// (40 - 50) / 2 = -5. Setting it detaches the icon, and setting nullptr detaches it and gives the
// text the full width.
TEST_F(TextFieldTest, TheLeftViewShowsByModeAndTheTextStartsAfterIt) {
    auto icon = std::make_shared<ui::View>(Rect{0, 0, 30, 16});
    field->setLeftView(icon);
    EXPECT_EQ(icon->superview(), field);
    struct Case {
        ui::TextFieldViewMode mode;
        bool editing;
        bool shown;
    };
    using Mode = ui::TextFieldViewMode;
    const std::vector<Case> cases = {
        {Mode::Never, false, false},        {Mode::Never, true, false},
        {Mode::WhileEditing, false, false}, {Mode::WhileEditing, true, true},
        {Mode::UnlessEditing, false, true}, {Mode::UnlessEditing, true, false},
        {Mode::Always, false, true},        {Mode::Always, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.editing ? " editing" : ""));
        field->setLeftViewMode(c.mode);
        if (c.editing) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        window->layoutIfNeeded();
        EXPECT_EQ(icon->isHidden(), !c.shown);
        EXPECT_EQ(icon->frame(), (Rect{0, 12, 30, 16}));
        EXPECT_EQ(field->textRect(), c.shown ? Rect(30, 0, 170, 40) : Rect(0, 0, 200, 40));
        field->resignFirstResponder();
    }

    auto replacement = std::make_shared<ui::View>(Rect{0, 0, 20, 50});
    field->setLeftView(replacement);
    EXPECT_EQ(icon->superview(), nullptr);
    EXPECT_EQ(replacement->frame(), (Rect{0, -5, 20, 50}));
    field->setLeftView(nullptr);
    EXPECT_EQ(replacement->superview(), nullptr);
    EXPECT_EQ(field->textRect(), (Rect{0, 0, 200, 40}));
}

// For each size the natural height must lie between one line height and four more, and the width
// must be noIntrinsicMetric.
TEST_F(TextFieldTest, NaturalHeightFitsOneLineOfItsFontAndThereIsNoNaturalWidth) {
    for (double size : {12.0, 17.0, 30.0}) {
        SCOPED_TRACE(size);
        field->setFont(ui::Font::systemFont(size));
        foundation::Size natural = field->intrinsicContentSize();
        double line = ui::TextMeasurer::shared().lineHeight(field->font());
        EXPECT_EQ(natural.width, ui::View::noIntrinsicMetric);
        EXPECT_GE(natural.height, line);
        EXPECT_LE(natural.height, line + 4);
    }
}

// Refuses any change that would make the text longer than four UTF-16 units.
class LengthLimit : public ui::TextFieldDelegate {
public:
    // The resulting length is the current length, minus the replaced range, plus the replacement;
    // every ask is recorded in order.
    bool shouldChangeCharactersInRange(TextField& field, ui::TextRange range,
                                       const std::string& replacement) override {
        asked.push_back({range, replacement});
        return foundation::utf16Length(field.text()) - range.length +
                   foundation::utf16Length(replacement) <=
               4;
    }
    std::vector<std::pair<ui::TextRange, std::string>> asked;
};

// In UTF-16 units "中😀" is 1 + 2 = 3. "a" at {3, 0} makes 4 and is allowed. "b" at {4, 0} would
// make 5 and is refused. "xy" over {0, 1} would make 4 - 1 + 2 = 5 and is refused. Deleting {0, 1}
// makes 3, leaving "😀a" with the caret at 0. Only the two allowed changes send changed. setText is
// never asked, as the four recorded asks show even though setText("中😀") came after setDelegate.
TEST_F(TextFieldTest, TheDelegateIsAskedBeforeEachUserChangeAndMayRefuseIt) {
    auto limit = std::make_shared<LengthLimit>();
    field->setDelegate(limit);
    field->setText("中😀");
    ASSERT_TRUE(field->becomeFirstResponder());
    events.clear();
    field->insertText("a");
    field->insertText("b");
    field->setSelectedRange({0, 1});
    field->insertText("xy");
    field->deleteBackward();
    EXPECT_EQ(field->text(), "😀a");
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{0, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed"}));
    const std::vector<std::pair<ui::TextRange, std::string>> asked = {
        {{3, 0}, "a"}, {{4, 0}, "b"}, {{0, 1}, "xy"}, {{0, 1}, ""}};
    ASSERT_EQ(limit->asked.size(), 4u);
    for (std::size_t i = 0; i < limit->asked.size(); ++i) {
        EXPECT_EQ(limit->asked[i].first, asked[i].first) << i;
        EXPECT_EQ(limit->asked[i].second, asked[i].second) << i;
    }
    field->setText("程序设置的很长的文字");
    EXPECT_EQ(field->text(), "程序设置的很长的文字") << "the program is not asked";
}

} // namespace
