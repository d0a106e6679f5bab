/*
 * Keeps a UTF-8 text with a selection in byte offsets, an input method composition shown at the
 * caret, and bounded undo and redo stacks. Every change to the text goes through replace(), which
 * turns the range into UTF-16 for the ShouldChange callback, applies it, puts the caret after the
 * new text and records a Change, joining consecutive typing into one step. Moves and selections
 * snap to user-perceived character boundaries from a TextBreaks cache that is rebuilt whenever the
 * text differs from the one it was made of. Moves, inserts, pastes, undo and redo first commit or
 * drop the composition.
 */
#include "platform/ui/text/TextEditor.h"

#include "platform/foundation/TextBoundaries.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/text/Clipboard.h"

#include <algorithm>

namespace ui {

namespace Boundaries = foundation::TextBoundaries;

namespace {

// Two presses this close in time at the same place are a double click.
constexpr double doubleClickSeconds = 0.4;

} // namespace

void TextEditor::setText(std::string text) {
    text_ = std::move(text);
    textChanged();
    setMarked({});
    selection_ = {text_.size(), text_.size()};
    undo_.clear();
    redo_.clear();
    typingOpen_ = false;
}

TextRange TextEditor::selectedRange() const {
    // Location and length are in UTF-16 units: selecting all of "é1" (3 bytes) gives location 0
    // and length 2.
    std::string_view view(text_);
    return {foundation::utf16Length(view.substr(0, selection_.start())),
            foundation::utf16Length(
                view.substr(selection_.start(), selection_.end() - selection_.start()))};
}

std::string TextEditor::selectedText() const {
    return text_.substr(selection_.start(), selection_.end() - selection_.start());
}

std::size_t TextEditor::floor(std::size_t offset) const {
    // An offset past the end clamps to text_.size() before it snaps back to the start of the
    // character it falls in.
    return breaks().characterFloor(std::min(offset, text_.size()));
}

foundation::TextBreaks& TextEditor::breaks() const {
    // Rebuilt lazily after textChanged has dropped it, or when text_ no longer matches it; the
    // member is mutable so that const readers such as floor() can fill it.
    if (!breaks_ || !breaks_->isOf(text_)) {
        breaks_ = std::make_unique<foundation::TextBreaks>(text_);
    }
    return *breaks_;
}

void TextEditor::textChanged() {
    breaks_.reset();
    // setMarked bumps the revision for the composition too, so anything made from displayText()
    // can be kept while the revision is unchanged.
    ++revision_;
}

void TextEditor::setMarked(std::string marked) {
    if (marked != marked_) {
        marked_ = std::move(marked);
        ++revision_;
    }
}

void TextEditor::select(std::size_t anchor, std::size_t caret) {
    // The composition is committed first, which may change the text; the offsets are then snapped
    // with floor() against the text as it is after the commit.
    commitMarkedText();
    const std::size_t at = floor(caret);
    selection_ = {anchor == caret ? at : floor(anchor), at};
    typingOpen_ = false;
    // Ends a run of presses. pointerDown reaches this through moveCaret, selectWord or selectLine
    // and sets lastPress_ again afterwards.
    lastPress_ = -1;
}

void TextEditor::moveCaret(std::size_t offset, bool extend) {
    commitMarkedText();
    select(extend ? selection_.anchor : offset, offset);
}

void TextEditor::move(Unit unit, bool forward, bool extend) {
    commitMarkedText();
    // Only a character move collapses a selection; a word or document move without extend goes
    // from the caret, not from the selection's end.
    if (!extend && !selection_.empty() && unit == Unit::Character) {
        moveCaret(forward ? selection_.end() : selection_.start(), false);
        return;
    }
    std::size_t at = selection_.caret;
    switch (unit) {
    case Unit::Character:
        at = forward ? breaks().nextCharacter(at) : breaks().previousCharacter(at);
        break;
    case Unit::Word:
        at = forward ? breaks().nextWordEnd(at) : breaks().previousWordStart(at);
        break;
    case Unit::Document:
        at = forward ? text_.size() : 0;
        break;
    }
    moveCaret(at, extend);
}

void TextEditor::selectWord(std::size_t offset) {
    auto [first, second] = breaks().wordAt(floor(offset));
    select(first, second);
}

void TextEditor::selectLine(std::size_t offset) {
    offset = floor(offset);
    // For "ab\ncd" at offset 4, the search back from byte 3 finds the newline at 2, so the line
    // starts at 3. No newline follows, so npos clamps to 5 and bytes 3 to 5 are selected. At
    // offset 0 there is nothing before to search.
    const std::size_t before = offset == 0 ? std::string::npos : text_.rfind('\n', offset - 1);
    select(before == std::string::npos ? 0 : before + 1,
           std::min(text_.find('\n', offset), text_.size()));
}

bool TextEditor::perform(TextCommand command, bool extend, bool secure) {
    switch (command) {
    case TextCommand::Left:
    case TextCommand::Right:
        move(Unit::Character, command == TextCommand::Right, extend);
        return false;
    case TextCommand::WordLeft:
    case TextCommand::WordRight:
        move(Unit::Word, command == TextCommand::WordRight, extend);
        return false;
    case TextCommand::Up:
    case TextCommand::LineStart:
    case TextCommand::DocumentStart:
        move(Unit::Document, false, extend);
        return false;
    case TextCommand::Down:
    case TextCommand::LineEnd:
    case TextCommand::DocumentEnd:
        move(Unit::Document, true, extend);
        return false;
    case TextCommand::SelectAll:
        selectAll();
        return false;
    case TextCommand::DeleteForward:
        return deleteForward();
    case TextCommand::Copy:
        // A secure text or an empty selection leaves the clipboard as it was.
        if (!secure && !selection_.empty()) {
            Clipboard::general().setText(selectedText());
        }
        return false;
    case TextCommand::Cut:
        if (secure || selection_.empty()) {
            return false;
        }
        Clipboard::general().setText(selectedText());
        // Cut is recorded as a step of its own and is not joined to typing.
        return replace(selection_.start(), selection_.end(), {}, Kind::Other, &undo_);
    case TextCommand::Paste:
        return paste(Clipboard::general().text());
    case TextCommand::Undo:
        return undo();
    case TextCommand::Redo:
        return redo();
    }
    return false;
}

void TextEditor::pointerDown(std::size_t offset, double time, bool extend) {
    commitMarkedText();
    offset = floor(offset);
    // lastPress_ is -1 after any select or replace, which makes again false.
    const bool again =
        lastPress_ >= 0 && time - lastPress_ < doubleClickSeconds && offset == lastPressOffset_;
    // Presses cycle 1, 2, 3, 1, so a fourth quick press at the same place places the caret again;
    // an extending press always counts as a first one.
    const int presses = again && !extend ? presses_ % 3 + 1 : 1;
    switch (presses) {
    case 2:
        selectWord(offset);
        break;
    case 3:
        selectLine(offset);
        break;
    default:
        moveCaret(offset, extend);
        break;
    }
    // Anything else done in between (a move, an edit) makes the next press a first one.
    lastPress_ = time;
    lastPressOffset_ = offset;
    presses_ = presses;
}

void TextEditor::pointerMoved(std::size_t offset) {
    // The anchor stays where the press went down; after a double press it is the word's start.
    select(selection_.anchor, offset);
}

bool TextEditor::insert(const std::string& text) {
    setMarked({});
    // Line breaks are normalised, or dropped in a single-line text, before the keyboard filter;
    // the result replaces the selection as typing and may join the previous typing step.
    std::string accepted = acceptedBy(keyboardType_, cleaned(text));
    return replace(selection_.start(), selection_.end(), accepted, Kind::Typing, &undo_);
}

bool TextEditor::paste(const std::string& text) {
    setMarked({});
    auto refuse = [&](const char* tip) {
        if (pasteRefused_) {
            pasteRefused_(tip);
        }
        return false;
    };
    // Measured on the raw text, before cleaning can shrink it.
    if (text.size() > kMaxPasteBytes) {
        return refuse(pasteTooLongTip);
    }
    std::string lines = cleaned(text);
    // On a single-line number pad, "12\n34" cleans to "1234" and is accepted, while "12-34" loses
    // its hyphen and is refused whole.
    std::string accepted = acceptedBy(keyboardType_, lines);
    // A number taken apart would be another number.
    if (keyboardType_ == KeyboardType::NumberPad && accepted != lines) {
        return refuse(pasteNotDigitsTip);
    }
    return replace(selection_.start(), selection_.end(), accepted, Kind::Other, &undo_);
}

bool TextEditor::deleteBackward() {
    if (!marked_.empty()) {
        // Only the composition loses its last character; the text is untouched, so nothing is
        // recorded and false is returned.
        setMarked(marked_.substr(0, Boundaries::previousCharacter(marked_, marked_.size())));
        return false;
    }
    if (!selection_.empty()) {
        return replace(selection_.start(), selection_.end(), {}, Kind::Other, &undo_);
    }
    std::size_t at = selection_.caret;
    return at > 0 && replace(breaks().previousCharacter(at), at, {}, Kind::Other, &undo_);
}

bool TextEditor::deleteForward() {
    if (!marked_.empty()) {
        return false;
    }
    if (!selection_.empty()) {
        return replace(selection_.start(), selection_.end(), {}, Kind::Other, &undo_);
    }
    std::size_t at = selection_.caret;
    return at < text_.size() && replace(at, breaks().nextCharacter(at), {}, Kind::Other, &undo_);
}

void TextEditor::setMarkedText(const std::string& text) {
    if (marked_.empty() && !text.empty() && !selection_.empty()) {
        // A composition that starts over a selection first deletes it as its own undo step; if
        // ShouldChange refuses that, the composition is not started.
        if (!replace(selection_.start(), selection_.end(), {}, Kind::Other, &undo_)) {
            return;
        }
    }
    setMarked(cleaned(text));
}

bool TextEditor::commitMarkedText() {
    if (marked_.empty()) {
        return false;
    }
    // Copied before setMarked clears marked_, then inserted as typing, so it passes the keyboard
    // filter and ShouldChange like any typed text.
    std::string committed = marked_;
    setMarked({});
    return insert(committed);
}

std::string TextEditor::displayText() const {
    if (marked_.empty()) {
        return text_;
    }
    std::string shown = text_;
    shown.insert(selection_.caret, marked_);
    return shown;
}

bool TextEditor::undo() {
    if (undo_.empty()) {
        return false;
    }
    setMarked({});
    // If ShouldChange refuses, the step stays on its stack and the selection does not move.
    if (!apply(undo_.back(), true)) {
        return false;
    }
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return true;
}

bool TextEditor::redo() {
    if (redo_.empty()) {
        return false;
    }
    setMarked({});
    if (!apply(redo_.back(), false)) {
        return false;
    }
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return true;
}

bool TextEditor::apply(Change change, bool reverse) {
    typingOpen_ = false;
    const std::string& removed = reverse ? change.inserted : change.removed;
    const std::string& inserted = reverse ? change.removed : change.inserted;
    // Reversing swaps the roles: undoing an insertion of "ab" at byte 5 replaces bytes 5 to 7 with
    // what was removed. With no history passed, the redo stack is kept and nothing is recorded.
    if (!replace(change.start, change.start + removed.size(), inserted, Kind::Other, nullptr)) {
        return false;
    }
    // Overrides the caret that replace left after the new text with the selection recorded for
    // that side of the step.
    selection_ = reverse ? change.before : change.after;
    return true;
}

bool TextEditor::replace(std::size_t start, std::size_t end, const std::string& text, Kind kind,
                         std::vector<Change>* history) {
    // An empty range with nothing to insert is no change, so ShouldChange is not asked.
    if (start == end && text.empty()) {
        return false;
    }
    std::string_view view(text_);
    TextRange range{foundation::utf16Length(view.substr(0, start)),
                    foundation::utf16Length(view.substr(start, end - start))};
    if (shouldChange_ && !shouldChange_(range, text)) {
        typingOpen_ = false;
        return false;
    }
    Change change{start, text_.substr(start, end - start), text, selection_, {}};
    text_.replace(start, end - start, text);
    textChanged();
    selection_ = {start + text.size(), start + text.size()};
    lastPress_ = -1;
    change.after = selection_;
    if (!history) {
        return true;
    }
    // A new edit makes the redo steps unreachable.
    redo_.clear();
    Change* last = undo_.empty() ? nullptr : &undo_.back();
    // Typing joins the last undo step while the run is open, nothing was removed and the new text
    // lands right after the last insertion. Typing "a" then "b" at byte 0 leaves one step
    // inserting "ab", which one undo removes.
    if (kind == Kind::Typing && typingOpen_ && last && change.removed.empty() &&
        last->start + last->inserted.size() == start) {
        last->inserted += text;
        last->after = selection_;
    } else {
        history->push_back(std::move(change));
    }
    trimHistory();
    // Stays open only after typing, and only if trimHistory left a step to join.
    typingOpen_ = kind == Kind::Typing && !undo_.empty();
    return true;
}

std::size_t TextEditor::historyBytes() const {
    std::size_t bytes = 0;
    for (const auto* steps : {&undo_, &redo_}) {
        for (const Change& step : *steps) {
            bytes += step.removed.size() + step.inserted.size();
        }
    }
    return bytes;
}

void TextEditor::trimHistory() {
    std::size_t bytes = historyBytes();
    auto oldest = undo_.begin();
    // Walks past the oldest steps while more than kMaxUndoSteps remain after them or the bytes
    // still exceed kMaxUndoBytes; with 1001 steps under the byte limit, only the first goes. One
    // erase then removes them all. Redo bytes count towards the limit, but only undo steps are
    // dropped.
    while (
        oldest != undo_.end() &&
        (static_cast<std::size_t>(undo_.end() - oldest) > kMaxUndoSteps || bytes > kMaxUndoBytes)) {
        bytes -= oldest->removed.size() + oldest->inserted.size();
        ++oldest;
    }
    undo_.erase(undo_.begin(), oldest);
}

std::string TextEditor::cleaned(const std::string& text) const {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // The line and paragraph separators are line breaks too.
        if (text.compare(i, 3, "\u2028") == 0 || text.compare(i, 3, "\u2029") == 0) {
            // U+2028 and U+2029 take three bytes in UTF-8; with the loop's own increment, this
            // skips all three.
            i += 2;
            c = '\n';
        } else if (c == '\r') {
            // "\r\n" and a lone "\r" are one line break.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                // The '\r' of a pair is skipped, and its '\n' is handled on the next pass.
                continue;
            }
            c = '\n';
        }
        // A single-line text drops line breaks rather than turning them into spaces: "a\r\nb"
        // becomes "ab".
        if (c != '\n' || multiline_) {
            result += c;
        }
    }
    return result;
}

std::string TextEditor::acceptedBy(KeyboardType type, const std::string& text) {
    auto keep = [&](auto accepted) {
        std::string result;
        // Filters byte by byte, so every byte of a multi-byte UTF-8 character fails these tests
        // and the whole character is dropped.
        std::copy_if(text.begin(), text.end(), std::back_inserter(result), accepted);
        return result;
    };
    switch (type) {
    case KeyboardType::NumberPad:
        return keep([](char c) { return c >= '0' && c <= '9'; });
    case KeyboardType::PhonePad:
        return keep([](char c) {
            return (c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#' || c == ',' ||
                   c == ';';
        });
    default:
        return text;
    }
}

} // namespace ui
