/*
 * Drives TextEditor through tables whose texts carry the selection as marks. editorFor parses a
 * start string into an editor. Each Step helper wraps one editor call. run applies a case's steps
 * in order and compares written(editor) and displayText() with the expected values. Selections and
 * presses use byte offsets into the UTF-8 text, while ranges passed to shouldChange are in UTF-16
 * units.
 */
#include "platform/ui/text/TextEditor.h"

#include "platform/foundation/TextBreaks.h"
#include "platform/ui/text/Clipboard.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ui::TextCommand;
using ui::TextEditor;

// A text with its selection written in: "|" is the caret, "^" the other end of a selection.
TextEditor editorFor(const std::string& marked, bool multiline) {
    TextEditor editor(multiline);
    std::string text;
    std::size_t caret = 0;
    std::size_t anchor = std::string::npos;
    // Marks don't enter the text, so each records the byte length of the text before it; for
    // "a^bc|d" the anchor is 1 and the caret 3.
    for (char c : marked) {
        if (c == '|') {
            caret = text.size();
        } else if (c == '^') {
            anchor = text.size();
        } else {
            text += c;
        }
    }
    editor.setText(text);
    // With no "^" the anchor equals the caret, giving an empty selection. Passing the anchor first
    // keeps a caret before it, as in "a|bc^d", a backward selection.
    editor.select(anchor == std::string::npos ? caret : anchor, caret);
    return editor;
}

std::string written(const TextEditor& editor) {
    std::string text = editor.text();
    TextEditor::Selection s = editor.selection();
    // The caret mark goes in first, so an anchor after the caret moves one byte right: caret 1 and
    // anchor 3 turn "abcd" into "a|bcd" and then "a|bc^d".
    text.insert(s.caret, "|");
    if (!s.empty()) {
        text.insert(s.anchor < s.caret ? s.anchor : s.anchor + 1, "^");
    }
    return text;
}

using Step = std::function<void(TextEditor&)>;

// Commands always run with perform's third argument false; the clipboard test passes its own
// secure flag there instead.
Step command(TextCommand c, bool extend = false) {
    return [c, extend](TextEditor& e) { e.perform(c, extend, false); };
}
Step type(std::string text) {
    return [text](TextEditor& e) { e.insert(text); };
}
Step mark(std::string text) {
    return [text](TextEditor& e) { e.setMarkedText(text); };
}
// The time lets cases space presses closely, so they count as repeated presses, or widely, so the
// count starts over.
Step pressAt(std::size_t offset, double time) {
    return [offset, time](TextEditor& e) { e.pointerDown(offset, time, false); };
}
const Step backspace = [](TextEditor& e) { e.deleteBackward(); };

// A letter carrying `accents` combining acute accents: one user-perceived character.
std::string accented(std::size_t accents) {
    std::string text = "a";
    for (std::size_t i = 0; i < accents; ++i) {
        text += "\u0301";
    }
    return text;
}

// One table row: start and text are marked strings for editorFor and written, and steps run in
// order on a single editor.
struct Case {
    std::string name;
    std::string start;
    std::vector<Step> steps;
    std::string text;
    // When left empty, run expects displayText() to equal text(); only cases with a live
    // composition set it.
    std::string display = {}; // with the composition, when there is one
    bool multiline = false;
};

class TextEditorTest : public testing::Test {
protected:
    // Each test starts with "clip" on the shared clipboard; the paste case of the shouldChange
    // test relies on it.
    void SetUp() override { ui::Clipboard::general().setText("clip"); }
    void run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            TextEditor editor = editorFor(c.start, c.multiline);
            for (const Step& step : c.steps) {
                step(editor);
            }
            EXPECT_EQ(written(editor), c.text);
            EXPECT_EQ(editor.displayText(), c.display.empty() ? editor.text() : c.display);
        }
    }
};

// Presses use byte offsets. 8 falls inside "world". 7 falls inside the third three-byte Chinese
// character, so the double press selects bytes 6 to 12. 3 falls inside the four-byte thumbs-up, so
// the caret goes to byte 1. Presses close together go from caret to word to line, and a fourth
// wraps back to a caret. Gaps of 0.8 and 1 here restart the count. In a single-line editor a
// triple press selects everything.
TEST_F(TextEditorTest, MovesAndSelectsByWholeCharactersAndWords) {
    using C = TextCommand;
    run({
        {"right over a family emoji",
         "|👨‍👩‍👧x",
         {command(C::Right)},
         "👨‍👩‍👧|x"},
        {"left over a combining accent", "cafe\u0301|", {command(C::Left)}, "caf|e\u0301"},
        {"right over a flag", "中|🇨🇳文", {command(C::Right)}, "中🇨🇳|文"},
        {"left at the start stays", "|ab", {command(C::Left)}, "|ab"},
        {"shift selects an emoji with a skin tone",
         "|a👍🏽b",
         {command(C::Right, true), command(C::Right, true)},
         "^a👍🏽|b"},
        {"shift back over the anchor",
         "a^b|c",
         {command(C::Left, true), command(C::Left, true)},
         "|a^bc"},
        {"left collapses a selection to its start", "a^bc|d", {command(C::Left)}, "a|bcd"},
        {"right collapses a selection to its end", "a|bc^d", {command(C::Right)}, "abc|d"},
        {"word right in Chinese", "|我们今天去北京", {command(C::WordRight)}, "我们|今天去北京"},
        {"word right skips punctuation and spaces",
         "|hello, world",
         {command(C::WordRight), command(C::WordRight)},
         "hello, world|"},
        {"word right from Chinese into Latin and out",
         "|公园metro站",
         {command(C::WordRight), command(C::WordRight)},
         "公园metro|站"},
        {"word right over a number with a thousands comma",
         "是|5,999元",
         {command(C::WordRight)},
         "是5,999|元"},
        {"word left over Chinese and Latin",
         "今天 coffee 不错|",
         {command(C::WordLeft), command(C::WordLeft)},
         "今天 |coffee 不错"},
        {"word left from Chinese back onto Latin",
         "去KTV唱歌|",
         {command(C::WordLeft), command(C::WordLeft)},
         "去|KTV唱歌"},
        {"word left", "hello world|", {command(C::WordLeft)}, "hello |world"},
        {"word left selects", "hello world|", {command(C::WordLeft, true)}, "hello |world^"},
        {"to the end and the start", "a|b", {command(C::DocumentEnd)}, "ab|"},
        {"shift to the start", "a|b", {command(C::DocumentStart, true)}, "|a^b"},
        {"select all", "a|b中", {command(C::SelectAll)}, "^ab中|"},
        {"double press selects the word",
         "|hello world",
         {pressAt(8, 1), pressAt(8, 1.2)},
         "hello ^world|"},
        {"double press on a Chinese word",
         "|今天天气很好",
         {pressAt(7, 1), pressAt(7, 1.1)},
         "今天^天气|很好"},
        {"triple press selects the line",
         "|one two\nthree four\nfive",
         {pressAt(12, 1), pressAt(12, 1.2), pressAt(12, 1.4)},
         "one two\n^three four|\nfive"},
        {"triple press on the first line of a field",
         "|hello world",
         {pressAt(2, 1), pressAt(2, 1.2), pressAt(2, 1.4)},
         "^hello world|"},
        {"a fourth press places the caret again",
         "|hello world",
         {pressAt(2, 1), pressAt(2, 1.2), pressAt(2, 1.4), pressAt(2, 1.6)},
         "he|llo world"},
        {"a slow third press places the caret",
         "|hello world",
         {pressAt(2, 1), pressAt(2, 1.2), pressAt(2, 2)},
         "he|llo world"},
        {"two slow presses only place the caret",
         "|hello world",
         {pressAt(8, 1), pressAt(8, 2)},
         "hello wo|rld"},
        {"a press inside an emoji goes before it", "|a👍🏽b", {pressAt(3, 1)}, "a|👍🏽b"},
    });
}

// Typing runs merge into one undo step until a move such as Left ends the run. Undoing a
// replacement also restores the old selection, and any new edit empties redo. Backspace and delete
// remove whole user-perceived characters, such as an emoji with its skin tone.
TEST_F(TextEditorTest, EditsReplaceTheSelectionAndUndoInSteps) {
    using C = TextCommand;
    run({
        {"typing in the middle", "ab|cd", {type("中")}, "ab中|cd"},
        {"typing replaces the selection", "a^bc|d", {type("x")}, "ax|d"},
        {"backspace removes an emoji with a skin tone", "a👍🏽|b", {backspace}, "a|b"},
        {"backspace removes the selection", "^a👍🏽|b", {backspace}, "|b"},
        {"delete removes a letter with its accent", "|e\u0301x", {command(C::DeleteForward)}, "|x"},
        {"delete at the end does nothing", "ab|", {command(C::DeleteForward)}, "ab|"},
        {"consecutive typing undoes as one step",
         "x|y",
         {type("a"), type("b"), type("c"), command(C::Undo)},
         "x|y"},
        {"redo puts it back",
         "x|y",
         {type("a"), type("b"), command(C::Undo), command(C::Redo)},
         "xab|y"},
        {"a move ends the typing step",
         "|",
         {type("a"), type("b"), command(C::Left), type("x"), command(C::Undo)},
         "a|b"},
        {"undo twice",
         "|",
         {type("a"), type("b"), command(C::Left), type("x"), command(C::Undo), command(C::Undo)},
         "|"},
        {"undo restores a replaced selection", "a^bc|d", {type("x"), command(C::Undo)}, "a^bc|d"},
        {"undo a backspace", "a👍🏽|b", {backspace, command(C::Undo)}, "a👍🏽|b"},
        {"a new edit clears redo",
         "|",
         {type("a"), command(C::Undo), type("b"), command(C::Redo)},
         "b|"},
        {"nothing to undo", "a|b", {command(C::Undo)}, "a|b"},
    });
}

// displayText() shows the composition at the caret while text() leaves it out, and a composition
// first removes a selected range. A move commits before moving: "hao" committed at byte 2 leaves
// the caret at 5, and Right then goes one character on.
TEST_F(TextEditorTest, ComposesAnywhereAndCommitsOrCancels) {
    run({
        {"composing in the middle", "ab|cd", {mark("ni")}, "ab|cd", "abnicd"},
        {"committed in the middle", "ab|cd", {mark("ni"), mark("nih"), type("你好")}, "ab你好|cd"},
        {"cancelled", "ab|cd", {mark("ni"), mark("")}, "ab|cd"},
        {"backspace shortens the composition",
         "ab|cd",
         {mark("nih"), backspace},
         "ab|cd",
         "abnicd"},
        {"a composition replaces the selection", "a^bc|d", {mark("x")}, "a|d", "axd"},
        {"a move commits it", "ab|cd", {mark("hao"), command(TextCommand::Right)}, "abhaoc|d"},
        {"composing after an emoji", "👍🏽|", {mark("ni")}, "👍🏽|", "👍🏽ni"},
    });
}

// Copy and cut need a non-empty selection and do nothing on secure text; paste leaves the
// clipboard as it was. A single-line editor drops CR, LF, CRLF, U+2028 and U+2029. A multiline one
// turns each into one "\n", so "a\r\nb\nc\r" pastes as "a\nb\nc\n".
TEST_F(TextEditorTest, TheClipboardCopiesCutsAndPastes) {
    struct ClipCase {
        std::string name;
        std::string start;
        TextCommand command;
        bool secure;
        bool multiline;
        std::string clipboardBefore;
        std::string text;
        std::string clipboardAfter;
    };
    const std::vector<ClipCase> cases = {
        {"copy", "a^中👍🏽|b", TextCommand::Copy, false, false, "old", "a^中👍🏽|b",
         "中👍🏽"},
        {"copy without a selection", "a|b", TextCommand::Copy, false, false, "old", "a|b", "old"},
        {"cut", "^ab|c", TextCommand::Cut, false, false, "old", "|c", "ab"},
        {"a secure text refuses copy", "^secret|", TextCommand::Copy, true, false, "old",
         "^secret|", "old"},
        {"a secure text refuses cut", "^secret|", TextCommand::Cut, true, false, "old", "^secret|",
         "old"},
        {"paste at the caret", "a|b", TextCommand::Paste, false, false, "中文", "a中文|b", "中文"},
        {"paste replaces the selection", "^ab|c", TextCommand::Paste, false, false, "x", "x|c",
         "x"},
        {"one line drops line breaks", "|", TextCommand::Paste, false, false, "a\r\nb\nc\r", "abc|",
         "a\r\nb\nc\r"},
        {"many lines keep them", "|", TextCommand::Paste, false, true, "a\r\nb\nc\r", "a\nb\nc\n|",
         "a\r\nb\nc\r"},
        {"one line drops line and paragraph separators", "|", TextCommand::Paste, false, false,
         "a\u2028b\u2029c", "abc|", "a\u2028b\u2029c"},
        {"many lines break at them", "|", TextCommand::Paste, false, true, "a\u2028b\u2029c",
         "a\nb\nc|", "a\u2028b\u2029c"},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Clipboard::general().setText(c.clipboardBefore);
        TextEditor editor = editorFor(c.start, c.multiline);
        editor.perform(c.command, false, c.secure);
        EXPECT_EQ(written(editor), c.text);
        EXPECT_EQ(ui::Clipboard::general().text(), c.clipboardAfter);
    }
}

// Each case runs once allowing and once refusing. The grinning face is two UTF-16 units, so typing
// after it asks for {2, 0}. The flag is two regional indicators of two units each, so backspace
// asks for {0, 4}.
TEST_F(TextEditorTest, AsksBeforeEachChangeWithTheRangeInUtf16Units) {
    struct AskCase {
        std::string name;
        std::string start;
        Step step;
        ui::TextRange range;
        std::string replacement;
    };
    const std::vector<AskCase> cases = {
        {"typing after an emoji", "😀|x", type("y"), {2, 0}, "y"},
        {"replacing Chinese", "a^中文|", type("b"), {1, 2}, "b"},
        {"backspace over a flag", "🇨🇳|", backspace, {0, 4}, ""},
        {"committing a composition", "中|", mark("ni"), {1, 0}, "ni"},
        {"paste", "|", command(TextCommand::Paste), {0, 0}, "clip"},
    };
    for (const AskCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool allow : {true, false}) {
            TextEditor editor = editorFor(c.start, false);
            std::vector<std::pair<ui::TextRange, std::string>> asked;
            editor.setShouldChange([&](ui::TextRange range, const std::string& replacement) {
                asked.emplace_back(range, replacement);
                return allow;
            });
            c.step(editor);
            // The single expected ask shows that marking text isn't asked about. Committing the
            // composition here makes its one ask happen: {1, 0} for "ni" after "中".
            if (!editor.markedText().empty()) {
                editor.commitMarkedText();
            }
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].first, c.range);
            EXPECT_EQ(asked[0].second, c.replacement);
            if (!allow) {
                EXPECT_EQ(written(editor), c.start);
            }
        }
    }
}

// Typing filters. A number pad keeps ASCII digits and drops the letters, signs, spaces, full-width
// four and decimal point; a phone pad also keeps "+", "*" and "#". A number-pad paste containing
// other characters is refused whole with pasteNotDigitsTip. "0815\n" still goes in because the
// single-line editor drops the break. A phone-pad paste drops spaces and hyphens without a tip.
TEST_F(TextEditorTest, NumberAndPhonePadsTakeOnlyTheirKeys) {
    struct PadCase {
        ui::KeyboardType type;
        std::string input;
        std::string typed;
        std::string pasted;            // into "9|"
        std::vector<std::string> told; // the tips of a refused paste
    };
    const std::string notDigits = TextEditor::pasteNotDigitsTip;
    const std::vector<PadCase> cases = {
        {ui::KeyboardType::NumberPad, "1a2-3 ４", "123", "9|", {notDigits}},
        {ui::KeyboardType::NumberPad, "12.50元", "1250", "9|", {notDigits}},
        {ui::KeyboardType::NumberPad, "0815\n", "0815", "90815|", {}},
        {ui::KeyboardType::PhonePad, "+86 138-0000*#", "+861380000*#", "9+861380000*#|", {}},
        {ui::KeyboardType::Default, "a1-", "a1-", "9a1-|", {}},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.input);
        // The same editor is typed into, then reset by setText("9"), which leaves the caret at the
        // end for the paste.
        TextEditor editor(false);
        std::vector<std::string> told;
        editor.setPasteRefused([&](const char* tip) { told.push_back(tip); });
        editor.setKeyboardType(c.type);
        editor.insert(c.input);
        EXPECT_EQ(editor.text(), c.typed);
        ui::Clipboard::general().setText(c.input);
        editor.setText("9");
        editor.perform(TextCommand::Paste, false, false);
        EXPECT_EQ(written(editor), c.pasted);
        EXPECT_EQ(told, c.told);
    }
}

// maxClusterCodePoints bounds how many code points count as one character. Past it, moves,
// presses, selection, backspace and delete work a piece at a time, so a press at byte 700, inside
// the second piece, goes to 511. Word moves still cross the whole run, and accented(bound - 1),
// exactly 256 code points, is deleted whole.
TEST_F(TextEditorTest, ACharacterPastTheBoundIsSteppedOverAndDeletedInPieces) {
    using C = TextCommand;
    constexpr std::size_t bound = foundation::TextBreaks::maxClusterCodePoints;
    static_assert(bound == 256, "the offsets below are for pieces of 256 code points");
    // The letter and 600 accents (two bytes each): pieces of 256, 256 and 89 code points.
    const std::string c = accented(600);
    // 'a' plus 255 accents is 1 + 510 = 511 bytes; the next 256 accents end at byte 1023; the last
    // 89 accents are the remaining 1201 - 1023 = 178 bytes.
    const std::string first = c.substr(0, 511);
    const std::string second = c.substr(511, 512);
    const std::string last = c.substr(1023);
    run({
        {"right stops after the first piece",
         "|" + c + "x",
         {command(C::Right)},
         first + "|" + second + last + "x"},
        {"right again after the second",
         "|" + c,
         {command(C::Right), command(C::Right)},
         first + second + "|" + last},
        {"left stops before the last piece",
         c + "|x",
         {command(C::Left)},
         first + second + "|" + last + "x"},
        {"backspace removes the last piece",
         "x" + c + "|",
         {backspace},
         "x" + first + second + "|"},
        {"delete removes the first piece",
         "|" + c,
         {command(C::DeleteForward)},
         "|" + second + last},
        {"a press inside a piece goes to its start",
         "|" + c,
         {pressAt(700, 1)},
         first + "|" + second + last},
        {"shift selects a piece",
         c + "|",
         {command(C::Left, true)},
         first + second + "|" + last + "^"},
        {"undo puts a deleted piece back",
         "x" + c + "|",
         {backspace, command(C::Undo)},
         "x" + c + "|"},
        {"a character of the bound's length stays whole",
         accented(bound - 1) + "|",
         {backspace},
         "|"},
        {"word moves go over it whole", "|" + c + " b", {command(C::WordRight)}, c + "| b"},
    });
}

// Each edit selects all and pastes a run of one letter cycling from a to z, so every step changes
// the text. The history drops its oldest steps to stay within both kMaxUndoSteps and
// kMaxUndoBytes, and historyBytes() is checked after every edit.
TEST_F(TextEditorTest, TheUndoHistoryKeepsItsNewestStepsWithinItsBounds) {
    struct BoundCase {
        std::string name;
        std::size_t edits;
        std::size_t bytes; // pasted over the whole text at each edit
        std::size_t kept;  // steps left to undo
    };
    const std::size_t big = 256 * 1024;
    const std::vector<BoundCase> cases = {
        {"small steps past the step bound", TextEditor::kMaxUndoSteps + 50, 1,
         TextEditor::kMaxUndoSteps},
        // Each step keeps what it removed and what it put in.
        {"big steps past the byte bound", 40, big, TextEditor::kMaxUndoBytes / (2 * big)},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextEditor editor(true);
        // texts[i] holds the text after i edits, with the empty start at index 0.
        std::vector<std::string> texts = {""};
        for (std::size_t i = 0; i < c.edits; ++i) {
            editor.selectAll();
            editor.paste(std::string(c.bytes, static_cast<char>('a' + i % 26)));
            texts.push_back(editor.text());
            ASSERT_LE(editor.historyBytes(), TextEditor::kMaxUndoBytes);
        }
        std::size_t undone = 0;
        // undo() and redo() return whether a step was there, so these loops count the steps kept.
        while (editor.undo()) {
            ++undone;
        }
        EXPECT_EQ(undone, c.kept);
        // The oldest went first: undoing all that is kept goes back to the text after them.
        EXPECT_EQ(editor.text(), texts[c.edits - c.kept]);
        std::size_t redone = 0;
        while (editor.redo()) {
            ++redone;
        }
        EXPECT_EQ(redone, c.kept);
        EXPECT_EQ(editor.text(), texts.back());
    }
}

// A paste of exactly kMaxPasteBytes goes in and returns true. One byte more is refused whole: it
// returns false, leaves "ab", and reports pasteTooLongTip once.
TEST_F(TextEditorTest, APastePastTheLimitIsRefusedWholeAndTold) {
    for (std::size_t extra : {0, 1}) {
        SCOPED_TRACE(extra);
        TextEditor editor = editorFor("a|b", true);
        std::vector<std::string> told;
        editor.setPasteRefused([&](const char* tip) { told.push_back(tip); });
        std::string pasted(TextEditor::kMaxPasteBytes + extra, 'x');
        EXPECT_EQ(editor.paste(pasted), extra == 0);
        EXPECT_EQ(editor.text(), extra == 0 ? "a" + pasted + "b" : "ab");
        EXPECT_EQ(told, extra == 0 ? std::vector<std::string>{}
                                   : std::vector<std::string>{TextEditor::pasteTooLongTip});
    }
}

} // namespace
