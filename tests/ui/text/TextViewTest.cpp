/*
 * Drives TextView, and TextField where the behaviour is shared, through a test window: editing
 * begins and ends, edits are refused, the caret moves, taps, compositions, intrinsic height,
 * masking and refused pastes. The fixture adds a 300×200 view at (20, 100) whose delegate `Log`
 * records each call in order. Tests compare those recorded strings. Several tests read the shared
 * measurer's `laidOutBytes` before and after an action, which proves the action laid out no text.
 * The window's needs-display rects show what a move marked for redraw.
 */
#include "platform/ui/text/TextView.h"

#include "platform/foundation/TextBreaks.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/text/Clipboard.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/ProgressHUD.h"
#include "platform/ui/views/Screen.h"
#include "tests/ui/ControlsTesting.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using ui::TextCommand;
using ui::TextRange;
using ui::TextView;

// Writes down each thing the text view tells or asks, answering as set.
class Log : public ui::TextViewDelegate {
public:
    // Each callback appends a fixed name. `allowChange` and `allowEnd` set what the asking
    // callbacks answer.
    bool textViewShouldBeginEditing(TextView&) override {
        events.push_back("shouldBegin");
        return true;
    }
    void textViewDidBeginEditing(TextView&) override { events.push_back("didBegin"); }
    // Records the range and the inserted text, for example "shouldChange 0,0 好".
    bool shouldChangeTextInRange(TextView&, TextRange range, const std::string& text) override {
        events.push_back("shouldChange " + std::to_string(range.location) + "," +
                         std::to_string(range.length) + " " + text);
        return allowChange;
    }
    void textViewDidChange(TextView&) override { events.push_back("didChange"); }
    bool textViewShouldEndEditing(TextView&) override {
        events.push_back("shouldEnd");
        return allowEnd;
    }
    void textViewDidEndEditing(TextView&) override { events.push_back("didEnd"); }

    std::vector<std::string> events;
    bool allowChange = true;
    bool allowEnd = true;
};

class TextViewTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ui::TextMeasurer::shared();
        view = std::make_shared<TextView>(Rect{20, 100, 300, 200});
        view->setDelegate(log);
        window->addSubview(view);
    }
    void TearDown() override {
        // A forced end clears any editing a test left, so refusals set in `Log` cannot keep the
        // view editing.
        window->endEditing(true);
        ControlsTest::TearDown();
    }

    std::shared_ptr<TextView> view;
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

// Four ways to end editing are each tried allowed and refused. A refusal holds only for resigning
// and for focusing another field. A forced end and removal from the window end editing anyway.
TEST_F(TextViewTest, TellsTheDelegateForEveryWayEditingEnds) {
    struct Case {
        std::string name;
        std::function<void(ui::Window&, TextView&)> end;
        bool allowEnd;
        std::vector<std::string> tail;
        bool stillEditing;
    };
    const std::vector<Case> cases = {
        {"resigning",
         [](ui::Window&, TextView& v) { v.resignFirstResponder(); },
         true,
         {"shouldEnd", "didEnd"},
         false},
        {"another field focused",
         [](ui::Window& w, TextView&) {
             auto field = std::make_shared<ui::TextField>(Rect{20, 400, 200, 30});
             w.addSubview(field);
             field->becomeFirstResponder();
         },
         true,
         {"shouldEnd", "didEnd"},
         false},
        {"a tap outside ends editing",
         [](ui::Window& w, TextView&) { w.endEditing(true); },
         true,
         {"shouldEnd", "didEnd"},
         false},
        {"the screen going away",
         [](ui::Window&, TextView& v) { v.removeFromSuperview(); },
         true,
         {"shouldEnd", "didEnd"},
         false},
        {"resigning refused",
         [](ui::Window&, TextView& v) { v.resignFirstResponder(); },
         false,
         {"shouldEnd"},
         true},
        {"another field refused",
         [](ui::Window& w, TextView&) {
             auto field = std::make_shared<ui::TextField>(Rect{20, 400, 200, 30});
             w.addSubview(field);
             field->becomeFirstResponder();
         },
         false,
         {"shouldEnd"},
         true},
        {"a forced end cannot be refused",
         [](ui::Window& w, TextView&) { w.endEditing(true); },
         false,
         {"shouldEnd", "didEnd"},
         false},
        {"leaving the window cannot be refused",
         [](ui::Window&, TextView& v) { v.removeFromSuperview(); },
         false,
         {"shouldEnd", "didEnd"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets between cases: a forced end, then re-adding the view (some cases remove it), then
        // empty text.
        window->endEditing(true);
        window->addSubview(view);
        view->setText("");
        log->allowEnd = c.allowEnd;
        log->events.clear();
        // The tap starts editing, and the insert adds the change events that every case expects
        // before its ending events.
        tap(*view);
        view->insertText("好");
        c.end(*window, *view);
        std::vector<std::string> expected = {"shouldBegin", "didBegin", "shouldChange 0,0 好",
                                             "didChange"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(log->events, expected);
        EXPECT_EQ(view->isEditing(), c.stillEditing);
        EXPECT_EQ(view->text(), "好");
        // Restored so that the next case's forced reset is not refused.
        log->allowEnd = true;
    }
}

// Each kind of edit asks the delegate once and then does nothing: the text, the caret and the
// event count stay put.
TEST_F(TextViewTest, ARefusedChangeLeavesTextAndCaret) {
    const std::vector<std::pair<std::string, std::function<void(TextView&)>>> edits = {
        {"typing", [](TextView& v) { v.insertText("x"); }},
        {"a line break", [](TextView& v) { v.insertText("\n"); }},
        {"backspace", [](TextView& v) { v.deleteBackward(); }},
        {"delete", [](TextView& v) { v.performCommand(TextCommand::DeleteForward, false); }},
        {"a composition committed",
         [](TextView& v) {
             v.setMarkedText("ni");
             v.unmarkText();
         }},
    };
    ASSERT_TRUE(view->becomeFirstResponder());
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        view->setText("今天👍🏽天气");
        // Locations count UTF-16 units, so 2 is just after "今天", well before the multi-unit emoji.
        view->setSelectedRange({2, 0});
        log->allowChange = false;
        log->events.clear();
        edit(*view);
        EXPECT_EQ(view->text(), "今天👍🏽天气");
        EXPECT_EQ(view->selectedRange(), (TextRange{2, 0}));
        EXPECT_EQ(log->events.size(), 1u);
        // `rfind` at position 0 tests that the event starts with "shouldChange".
        EXPECT_EQ(log->events.front().rfind("shouldChange", 0), 0u);
    }
}

// A command from a selection, and the selection it leaves.
struct Move {
    std::string name;
    TextRange start;
    TextCommand command;
    bool extend;
    TextRange after;
};

// In UTF-16 units, line one is 0–3 with a newline at 4, "中文" is 5–6 with a newline at 7, and "xyz"
// is 8–10, ending at 11. Down from column 3 finds "中文" too short and stops at its end, 7.
// Shift-down from 1 reaches column 1 of line two, 6, so it selects {1, 5}.
TEST_F(TextViewTest, MovesByLinesAndToLineEnds) {
    // Three lines: "今天天气", "中文", "xyz".
    const std::vector<Move> cases = {
        {"up keeps the column", {6, 0}, TextCommand::Up, false, {1, 0}},
        {"down to a shorter line goes to its end", {3, 0}, TextCommand::Down, false, {7, 0}},
        {"up from the first line goes to the start", {2, 0}, TextCommand::Up, false, {0, 0}},
        {"down from the last line goes to the end", {9, 0}, TextCommand::Down, false, {11, 0}},
        {"shift down selects", {1, 0}, TextCommand::Down, true, {1, 5}},
        {"line start", {6, 0}, TextCommand::LineStart, false, {5, 0}},
        {"line end", {5, 0}, TextCommand::LineEnd, false, {7, 0}},
        {"shift line end selects", {0, 0}, TextCommand::LineEnd, true, {0, 4}},
        {"document end", {0, 0}, TextCommand::DocumentEnd, false, {11, 0}},
    };
    view->setFont(ui::Font::systemFont(17));
    ASSERT_TRUE(view->becomeFirstResponder());
    for (const Move& c : cases) {
        SCOPED_TRACE(c.name);
        view->setText("今天天气\n中文\nxyz");
        view->setSelectedRange(c.start);
        view->performCommand(c.command, c.extend);
        EXPECT_EQ(view->selectedRange(), c.after);
    }
}

// A move that leaves the text alone keeps the lines as they were laid out and marks only the
// lines the caret or the selection left and reached, in window points.
TEST_F(TextViewTest, AMoveMarksOnlyTheLinesOfItsCaretAndLaysOutNothing) {
    view->setFont(ui::Font::systemFont(17));
    // Four lines, each short enough for one line of the view, starting at 0, 13, 25 and 36.
    view->setText("今天 coffee 不错\nWi-Fi 很快，OK\n我们 7:30 出发\n公园 metro 站");
    ASSERT_TRUE(view->becomeFirstResponder());
    // `lines` gives the window rect of a run of lines: the view's x and width, starting below the
    // top inset.
    const double step = ui::TextMeasurer::shared().lineHeight(view->font());
    const double top = view->frame().y() + view->textContainerInset().top;
    auto lines = [&](int first, int last) {
        return Rect{20, top + first * step, 300, (last - first + 1) * step};
    };
    struct Case {
        Move move;
        std::vector<Rect> marked;
    };
    using C = TextCommand;
    // Adjacent lines marked together form one rect, as in lines(0, 1). A jump from the first line
    // to the last marks two separate rects and nothing between them.
    const std::vector<Case> cases = {
        {{"a word on its line", {0, 0}, C::WordRight, false, {2, 0}}, {lines(0, 0)}},
        {{"a character", {3, 0}, C::Right, false, {4, 0}}, {lines(0, 0)}},
        {{"a word onto the next line", {12, 0}, C::WordRight, false, {15, 0}}, {lines(0, 1)}},
        {{"a word back onto the line before", {25, 0}, C::WordLeft, false, {22, 0}}, {lines(1, 2)}},
        {{"to the end", {0, 0}, C::DocumentEnd, false, {46, 0}}, {lines(0, 0), lines(3, 3)}},
        {{"to the end of the line", {36, 0}, C::LineEnd, false, {46, 0}}, {lines(3, 3)}},
        {{"a word selected", {0, 0}, C::WordRight, true, {0, 2}}, {lines(0, 0)}},
        {{"a selection across lines let go", {3, 27}, C::Left, false, {3, 0}}, {lines(0, 2)}},
        {{"a selection grown at its far end", {3, 27}, C::WordRight, true, {3, 29}}, {lines(2, 2)}},
        {{"nothing to copy", {3, 0}, C::Copy, false, {3, 0}}, {}},
        {{"a word right at the end", {46, 0}, C::WordRight, false, {46, 0}}, {}},
    };
    ui::TextMeasurer& measurer = ui::TextMeasurer::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move.name);
        view->setSelectedRange(c.move.start);
        // Layout is brought up to date and old redraw rects are drained first, so only the move's
        // own marks are counted.
        window->layoutIfNeeded();
        window->takeNeedsDisplayRects();
        // An unchanged byte count after the move proves nothing was laid out again.
        const std::size_t laidOut = measurer.laidOutBytes();
        view->performCommand(c.move.command, c.move.extend);
        window->layoutIfNeeded();
        EXPECT_EQ(view->selectedRange(), c.move.after);
        const std::vector<Rect> marked = window->takeNeedsDisplayRects();
        EXPECT_EQ(marked.size(), c.marked.size());
        for (std::size_t i = 0; i < std::min(marked.size(), c.marked.size()); ++i) {
            EXPECT_NEAR(marked[i].x(), c.marked[i].x(), 1e-9);
            EXPECT_NEAR(marked[i].y(), c.marked[i].y(), 1e-9);
            EXPECT_NEAR(marked[i].width(), c.marked[i].width(), 1e-9);
            EXPECT_NEAR(marked[i].height(), c.marked[i].height(), 1e-9);
        }
        EXPECT_EQ(measurer.laidOutBytes(), laidOut);
    }
}

TEST_F(TextViewTest, TapsPlaceTheCaretAndLinesBreakOnReturn) {
    view->setFont(ui::Font::systemFont(17));
    view->setText("abc\ndef");
    double line = ui::TextMeasurer::shared().lineHeight(view->font());
    // The tap lands half a line into the second line and past its end, so the caret goes to the
    // text's end, 7.
    tap(*view, {200, 8 + line * 1.5});
    EXPECT_TRUE(view->isEditing());
    EXPECT_EQ(view->selectedRange(), (TextRange{7, 0})) << "past the end of the second line";
    tap(*view, {1, 8 + line / 2});
    EXPECT_EQ(view->selectedRange(), (TextRange{0, 0}));
    // A newline typed at the start adds a line before "abc", and the caret follows it to 1.
    view->insertText("\n");
    EXPECT_EQ(view->text(), "\nabc\ndef");
    EXPECT_EQ(view->selectedRange(), (TextRange{1, 0}));
}

// Field and text view alike: the composition 你好 becomes text as it shows, once, and the caret
// goes where the click fell in that text.
TEST_F(TextViewTest, AClickWhileComposingKeepsTheCompositionAsItShowsAndPutsTheCaretThere) {
    struct Case {
        std::string name;
        // `caret` is where the composition is inserted in 你好世界. `shown` is the text once the
        // composition is kept. `clickedAfter` is the text to the left of the click point.
        std::size_t caret; // before the composition, in 你好世界
        std::string shown;
        std::string clickedAfter;
    };
    const std::vector<Case> cases = {
        {"before the composition", 4, "你好世界你好", "你好"},
        {"inside the composition", 4, "你好世界你好", "你好世界你"},
        {"at the composition's end", 4, "你好世界你好", "你好世界你好"},
        {"after the composition", 2, "你好你好世界", "你好你好世"},
    };
    auto field = std::make_shared<ui::TextField>(Rect{20, 400, 200, 30});
    window->addSubview(field);
    int fieldChanges = 0;
    field->addTarget([&](ui::Control&) { ++fieldChanges; }, ui::ControlEventEditingChanged);
    auto viewChanges = [&] {
        return std::count(log->events.begin(), log->events.end(), "didChange");
    };
    double line = ui::TextMeasurer::shared().lineHeight(view->font());
    // `changes` counts delegate didChange events for the view and target calls for the field, so
    // the same cases run on both inputs.
    auto check = [&](auto& input, double y, auto changes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(input.className() + " clicked " + c.name);
            input.setText("你好世界");
            ASSERT_TRUE(input.becomeFirstResponder());
            input.setSelectedRange({c.caret, 0});
            input.setMarkedText("你好");
            const auto before = changes();
            // Clicking at the width of `clickedAfter` lands on the boundary just after it. The
            // caret is expected at that text's UTF-16 length.
            double x = ui::TextMeasurer::shared().size(c.clickedAfter, {input.font()}).width;
            tap(input, {x, y});
            EXPECT_EQ(input.text(), c.shown);
            EXPECT_EQ(input.markedText(), "");
            EXPECT_EQ(input.selectedRange(),
                      (TextRange{foundation::utf16Length(c.clickedAfter), 0}));
            // Keeping the composition must report exactly one change, not one for the commit and
            // another for the click.
            EXPECT_EQ(changes() - before, 1);
        }
    };
    // The y values put the tap in the middle of each input's first line: below the view's inset,
    // and 15 for the 30-point-high field.
    check(*view, 8 + line / 2, viewChanges);
    check(*field, 15, [&] { return fieldChanges; });
}

TEST_F(TextViewTest, WithoutScrollingItsIntrinsicHeightIsTheTextsAtItsWidth) {
    // 44 characters of 17 points: three lines at 365 points, two at 404.
    const std::string text =
        "今天天气很好我们一起去公园散步然后在湖边喝茶聊天"
        "晚上回家吃饭看书写字休息一下准备明天上班去\n明天见！See you, 朋友们。";
    view->setFont(ui::Font::systemFont(17));
    view->setLineSpacing(4);
    view->setTextContainerInset({8, 5, 8, 5});
    view->setScrollEnabled(false);
    view->setText(text);
    ui::TextMeasurer& measurer = ui::TextMeasurer::shared();
    double previous = 0;
    for (double width : {375.0, 414.0}) {
        SCOPED_TRACE(width);
        view->setFrame({0, 0, width, 10});
        // The wrapping width is the frame less the two 5-point side insets. The 4 matches the
        // view's line spacing.
        ui::TextStyle style{view->font(), width - 10, 0, 4};
        double textHeight = measurer.layout(text, style).size.height;
        double scale = ui::Screen::main().scale();
        // Adds the 8-point top and bottom insets and rounds up to whole screen pixels. The −1e-9
        // stops an exact pixel multiple from rounding up one more pixel. For example, at scale 2,
        // 100.5 stays 100.5.
        double expected = std::ceil((textHeight + 16) * scale - 1e-9) / scale;
        EXPECT_DOUBLE_EQ(view->intrinsicContentSize().height, expected);
        EXPECT_DOUBLE_EQ(view->sizeThatFits({width, 0}).height, expected);
        if (previous > 0) {
            EXPECT_LT(expected, previous) << "wider, fewer lines";
        }
        previous = expected;
    }
    // Constraints that leave the height free take it from the text.
    for (double width : {375.0, 414.0}) {
        SCOPED_TRACE(width);
        auto screen = std::make_shared<ui::Window>(Rect{0, 0, width, 667});
        screen->addSubview(view);
        // Only left, right and top are pinned, so the height must come from the view's intrinsic
        // size.
        view->makeConstraints(
            [&](layout::ConstraintMaker& make) { make.left().right().top().equalTo(screen); });
        screen->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(view->frame().height(), view->sizeThatFits({width, 0}).height);
        view->removeFromSuperview();
    }
    view->setScrollEnabled(true);
    // Once scrolling is on, the view no longer asks for a height from its text.
    EXPECT_EQ(view->intrinsicContentSize().height, ui::View::noIntrinsicMetric);
}

TEST_F(TextViewTest, SecureDisplayMasksEveryCharacterAndTheTreeShowsIt) {
    view->setText("a👍🏽\nb");
    view->setSecureTextEntry(true);
    // Each character is masked, including the newline, and the thumbs-up with its skin tone counts
    // as one: a, 👍🏽, newline and b give four bullets.
    EXPECT_EQ(view->displayedText(), "••••");
    EXPECT_FALSE(view->acceptsInputMethod());
    std::string described;
    view->describe(described);
    EXPECT_EQ(described, " text=\"••••\"");
}

TEST_F(TextViewTest, TypingIntoACharacterPastTheBoundLaysOutOnlyItsLastPieces) {
    // A letter with 8,000 accents (16 KB), then one more accent typed at its end.
    std::string text = "a";
    for (int i = 0; i < 8000; ++i) {
        text += "\u0301";
    }
    view->setText(text);
    view->becomeFirstResponder();
    window->layoutIfNeeded();
    ui::TextMeasurer& measurer = ui::TextMeasurer::shared();
    std::size_t before = measurer.laidOutBytes();
    view->insertText("\u0301");
    window->layoutIfNeeded();
    // Asking for the caret also lays out what it needs, so that cost is counted too.
    view->caretRect();
    // The piece typed into and the one before it, as the line before an edit is laid out again.
    EXPECT_LE(measurer.laidOutBytes() - before,
              2 * 4 * foundation::TextBreaks::maxClusterCodePoints);
    // The typed accent adds its 2 bytes.
    EXPECT_EQ(view->text().size(), text.size() + 2);
}

TEST_F(TextViewTest, MovingAlongTheTextScrollsTheCaretsLineIntoViewLayingOutNoLine) {
    struct Step {
        std::string name;
        TextCommand command;
        int times;
        bool lineAtTheBottom;
    };
    const std::vector<Step> steps = {
        {"forward past the bottom", TextCommand::WordRight, 300, true},
        {"back past the top", TextCommand::WordLeft, 150, false},
        {"by characters past the bottom", TextCommand::Right, 400, true},
    };
    std::string text;
    for (int i = 0; i < 40; ++i) {
        // Forty wrapped paragraphs, far taller than the 200-point view, so the moves below must
        // scroll.
        text += "第" + std::to_string(i) + "段：今天天气很好，我们一起去公园散步，看见了很多花。\n";
    }
    view->setFont(ui::Font::systemFont(17));
    view->setText(text);
    ASSERT_TRUE(view->becomeFirstResponder());
    view->setSelectedRange({0, 0});
    window->layoutIfNeeded();
    ui::TextMeasurer& measurer = ui::TextMeasurer::shared();
    const double inset = 8;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::size_t before = measurer.laidOutBytes();
        for (int i = 0; i < step.times; ++i) {
            // Every seventh move extends the selection, so moves and selections mix.
            view->performCommand(step.command, i % 7 == 0);
        }
        EXPECT_EQ(measurer.laidOutBytes(), before);
        const Rect caret = view->caretRect();
        // Scrolling is just enough to show the caret's line. Moving down puts its bottom one inset
        // above the view's bottom edge; moving up puts its top one inset below the view's top
        // edge.
        EXPECT_NEAR(view->contentOffset().y,
                    step.lineAtTheBottom ? caret.maxY() + inset - view->bounds().height()
                                         : caret.y() - inset,
                    1e-9);
    }
}

// A paste refused whole, for its length or, on a number pad, for what is not a digit, leaves the
// text as it was and says why for a while.
TEST_F(TextViewTest, ARefusedPasteLeavesTheTextAndShowsWhy) {
    auto field = std::make_shared<ui::TextField>(Rect{20, 400, 200, 30});
    window->addSubview(field);
    // Collects the label text of each ProgressHUD among the window's subviews.
    auto tips = [&] {
        std::vector<std::string> shown;
        for (const auto& child : window->subviews()) {
            if (auto hud = std::dynamic_pointer_cast<ui::ProgressHUD>(child)) {
                shown.push_back(hud->label()->text());
            }
        }
        return shown;
    };
    struct Input {
        std::string name;
        ui::View& view;
        // `view` and `client` name the same object, seen as a view and as an input client.
        ui::TextInputClient& client;
        std::function<void(ui::KeyboardType)> setKeyboard;
        std::function<std::string()> text;
    };
    const std::vector<Input> inputs = {
        {"text view", *view, *view, [&](ui::KeyboardType k) { view->setKeyboardType(k); },
         [&] { return view->text(); }},
        {"field", *field, *field, [&](ui::KeyboardType k) { field->setKeyboardType(k); },
         [&] { return field->text(); }},
    };
    struct Refusal {
        std::string name;
        ui::KeyboardType keyboard;
        std::string pasted;
        std::string tip;
    };
    const std::vector<Refusal> refusals = {
        {"too long", ui::KeyboardType::Default,
         std::string(ui::TextEditor::kMaxPasteBytes + 1, 'x'), ui::TextEditor::pasteTooLongTip},
        {"not digits", ui::KeyboardType::NumberPad, "12.50元", ui::TextEditor::pasteNotDigitsTip},
    };
    for (const Input& input : inputs) {
        for (const Refusal& refusal : refusals) {
            SCOPED_TRACE(input.name + ", " + refusal.name);
            input.setKeyboard(refusal.keyboard);
            ui::Clipboard::general().setText(refusal.pasted);
            ASSERT_TRUE(input.view.becomeFirstResponder());
            // Typing "12" first shows that a refused paste leaves existing text untouched.
            input.client.insertText("12");
            input.client.performCommand(TextCommand::Paste, false);
            EXPECT_EQ(input.text(), "12");
            EXPECT_EQ(tips(), std::vector<std::string>{refusal.tip});
            // The tip is gone once its time has passed.
            advance(ui::TextEditor::tipSeconds + 1);
            EXPECT_TRUE(tips().empty());
            // Clears the field so the next refusal starts from empty text.
            input.client.performCommand(TextCommand::SelectAll, false);
            input.client.deleteBackward();
        }
    }
}

} // namespace
