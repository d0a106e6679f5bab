/*
 * A scrollable, editable text view that keeps its text, selection and input-method composition in
 * a TextEditor (editor_) and draws lines from a LineLayout cached in lines_. lines() lays out
 * displayedText() again whenever the style, the editor's revision or the secure flag changes. Two
 * kinds of offset are in play: editor offsets into text(), and shown offsets into the displayed
 * string, which has the composition at the caret and, when secure, a dot per character;
 * shownOffset and textOffset convert between them. Touches and commands map points to offsets
 * through pointOf and shownOffsetAt, while edited() and selectionMoved() decide what to notify,
 * redraw and scroll.
 */
#include "platform/ui/text/TextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextBoundaries.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/gestures/Touch.h"
#include "platform/ui/views/ProgressHUD.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ui {

namespace Boundaries = foundation::TextBoundaries;

namespace {

constexpr const char* secureDot = "•";
// Must equal the UTF-8 length of secureDot: shown offsets in secure mode are character counts
// times this.
constexpr std::size_t dotBytes = 3;
// The largest size_t, passed as a character limit no text reaches.
constexpr std::size_t allCharacters = static_cast<std::size_t>(-1);

// Rounds up to a whole device pixel; the 1e-9 keeps a value already on a pixel from rising. With
// scale 2, 10.25 gives ceil(20.5) / 2 = 10.5, and 10.5 stays 10.5.
double ceilToPixel(double v) {
    double scale = Screen::main().scale();
    return std::ceil(v * scale - 1e-9) / scale;
}

} // namespace

TextView::TextView() : TextView(Rect{}) {}

TextView::TextView(Rect frame) : ScrollView(frame) {
    // With no delegate, or one that has gone away, every change is allowed.
    editor_.setShouldChange([this](TextRange range, const std::string& replacement) {
        auto delegate = delegate_.lock();
        return !delegate || delegate->shouldChangeTextInRange(*this, range, replacement);
    });
    editor_.setPasteRefused([this](const char* tip) {
        // The tip has no window to show in while the view is outside one.
        ProgressHUD::showTextAddedTo(window() ? window()->sharedSelf() : nullptr, tip,
                                     TextEditor::tipSeconds);
    });
}

void TextView::setText(std::string text) {
    setNeedsDisplay();
    editor_.setText(std::move(text));
    // A new text drops the column remembered for Up and Down moves.
    goalX_ = -1;
    textDidChange();
}

void TextView::setFont(Font font) {
    // Only a font that differs causes a new layout.
    if (!(font == font_)) {
        font_ = font;
        textDidChange();
    }
}

void TextView::setTextAlignment(TextAlignment alignment) {
    setNeedsDisplay();
    alignment_ = alignment;
    textDidChange();
}

void TextView::setLineSpacing(double spacing) {
    setNeedsDisplay();
    lineSpacing_ = spacing;
    textDidChange();
}

void TextView::setTextContainerInset(EdgeInsets inset) {
    setNeedsDisplay();
    inset_ = inset;
    textDidChange();
}

void TextView::setEditable(bool editable) {
    setNeedsDisplay();
    editable_ = editable;
    // A view that is neither editable nor selectable has nothing to do as first responder.
    if (!editable_ && !selectable_ && isFirstResponder()) {
        resignFirstResponder();
    }
}

void TextView::setKeyboardType(KeyboardType type) {
    keyboardType_ = type;
    editor_.setKeyboardType(type);
}

void TextView::setScrollEnabled(bool enabled) {
    ScrollView::setScrollEnabled(enabled);
    // intrinsicContentSize depends on whether scrolling is on.
    invalidateIntrinsicContentSize();
}

void TextView::setSelectedRange(TextRange range) {
    setNeedsDisplay();
    const std::string& t = text();
    goalX_ = -1;
    // Each end of the range goes through foundation::utf8Offset to become a byte offset into
    // text().
    editor_.select(foundation::utf8Offset(t, range.location),
                   foundation::utf8Offset(t, range.location + range.length));
}

std::string TextView::displayedText() const {
    std::string shown = editor_.displayText();
    if (!secure_) {
        return shown;
    }
    std::string dots;
    // One dot per character, so "héllo" (six bytes, five characters) shows as 15 bytes of dots.
    for (std::size_t n = Boundaries::countCharacters(shown, allCharacters); n > 0; --n) {
        dots += secureDot;
    }
    return dots;
}

bool TextView::becomeFirstResponder() {
    setNeedsDisplay();
    if (editing_) {
        return View::becomeFirstResponder();
    }
    // Holds the view alive while delegate callbacks run, in case one of them drops the last
    // reference.
    auto keep = weak_from_this().lock();
    auto delegate = delegate_.lock();
    if (!canBecomeFirstResponder() || !window() ||
        (delegate && !delegate->textViewShouldBeginEditing(*this))) {
        return false;
    }
    if (!View::becomeFirstResponder()) {
        return false;
    }
    // Set only once View has accepted, so a refusal leaves the view not editing.
    editing_ = true;
    if (auto d = delegate_.lock()) {
        d->textViewDidBeginEditing(*this);
    }
    return true;
}

bool TextView::resignFirstResponder() {
    setNeedsDisplay();
    if (!editing_) {
        return View::resignFirstResponder();
    }
    auto keep = weak_from_this().lock();
    auto delegate = delegate_.lock();
    // A forced resign goes ahead even when the delegate declines.
    if (delegate && !delegate->textViewShouldEndEditing(*this) && !isResigningByForce()) {
        return false;
    }
    // Cleared first, so that a delegate resigning again ends the editing only once.
    editing_ = false;
    // The composition becomes text before editing ends, so it is kept.
    edited(editor_.commitMarkedText());
    View::resignFirstResponder();
    if (auto d = delegate_.lock()) {
        d->textViewDidEndEditing(*this);
    }
    return true;
}

void TextView::insertText(const std::string& text) {
    setNeedsDisplay();
    if (canEdit()) {
        edited(editor_.insert(text));
    }
}

void TextView::deleteBackward() {
    setNeedsDisplay();
    if (canEdit()) {
        edited(editor_.deleteBackward());
    }
}

void TextView::setMarkedText(const std::string& text) {
    setNeedsDisplay();
    if (canEdit()) {
        editor_.setMarkedText(text);
        scrollCaretIntoView();
    }
}

void TextView::unmarkText() {
    setNeedsDisplay();
    if (canEdit()) {
        edited(editor_.commitMarkedText());
    }
}

void TextView::performCommand(TextCommand command, bool extend) {
    if (!editing_) {
        return;
    }
    // These commands alter the text, so they need canEdit(); moves and selection commands need
    // only editing_.
    bool changing = command == TextCommand::DeleteForward || command == TextCommand::Cut ||
                    command == TextCommand::Paste || command == TextCommand::Undo ||
                    command == TextCommand::Redo;
    if (changing && !canEdit()) {
        return;
    }
    const std::uint64_t revision = editor_.revision();
    const TextEditor::Selection before = editor_.selection();
    editor_.commitMarkedText();
    // The composition is committed first, so the command acts on plain text.
    const bool changed = applyCommand(command, extend);
    // Text and composition as they were: the lines stay as they are drawn.
    if (editor_.revision() == revision) {
        selectionMoved(before);
        return;
    }
    setNeedsDisplay();
    // When the revision moved but the command reports no change, the view is redrawn and scrolled
    // without change notifications.
    if (changed) {
        edited(true);
    } else {
        scrollCaretIntoView();
    }
}

bool TextView::applyCommand(TextCommand command, bool extend) {
    bool vertical = command == TextCommand::Up || command == TextCommand::Down;
    // Only line-relative moves need the laid-out lines; every other command is left to the editor,
    // which is told when the text is secure.
    if (command != TextCommand::LineStart && command != TextCommand::LineEnd && !vertical) {
        goalX_ = -1;
        return editor_.perform(command, extend, secure_);
    }
    const LineLayout& layout = lines();
    std::size_t caret = shownOffset(editor_.selection().caret);
    std::size_t index = layout.lineOf(caret);
    const TextLine& line = layout.lines()[index];
    if (vertical) {
        Point at = pointOf(caret);
        // The first Up or Down remembers the caret's x, so moving past short lines returns to the
        // same column.
        if (goalX_ < 0) {
            goalX_ = at.x;
        }
        bool up = command == TextCommand::Up;
        double goal = goalX_;
        if (up && index == 0) {
            editor_.moveCaret(0, extend);
        } else if (!up && index + 1 == layout.lines().size()) {
            editor_.moveCaret(text().size(), extend);
        } else {
            // at.y is the top of the caret's line, so 1.5 steps lands mid next line and -0.5 mid
            // previous line: with a step of 20 and at.y 40, Down probes y 70 and Up y 30.
            double y = at.y + (up ? -0.5 : 1.5) * layout.lineStep();
            editor_.moveCaret(textOffset(shownOffsetAt({goal, y})), extend);
        }
        // Restored after the move, so the next vertical move keeps the column.
        goalX_ = goal;
        return false;
    }
    goalX_ = -1;
    // line.start and line.length are shown offsets, so the line's end goes through textOffset too.
    editor_.moveCaret(
        textOffset(command == TextCommand::LineStart ? line.start : line.start + line.length),
        extend);
    return false;
}

void TextView::selectionMoved(TextEditor::Selection before) {
    const LineLayout& layout = lines();
    // A scroll marks all of the view.
    if (scrollCaretIntoView(layout)) {
        return;
    }
    const TextEditor::Selection after = editor_.selection();
    if (after == before) {
        return;
    }
    auto lineOf = [&](std::size_t offset) {
        // caretLine_ is handed to lineOf as a starting guess.
        return layout.lineOf(shownOffset(offset), caretLine_);
    };
    // The lines that changed: a caret's old and new line, else those between the old and the new
    // place of each end of the selection that moved.
    using Lines = std::pair<std::size_t, std::size_t>;
    std::array<Lines, 2> changed;
    std::size_t count = 0;
    if (before.empty() && after.empty()) {
        const std::size_t from = lineOf(before.caret);
        const std::size_t to = lineOf(after.caret);
        changed = {Lines{from, from}, Lines{to, to}};
        count = 2;
    } else {
        if (before.start() != after.start()) {
            changed[count++] = std::minmax({lineOf(before.start()), lineOf(after.start())});
        }
        if (before.end() != after.end()) {
            changed[count++] = std::minmax({lineOf(before.end()), lineOf(after.end())});
        }
    }
    auto& [one, other] = changed;
    if (count == 2 && other.first <= one.second + 1 && one.first <= other.second + 1) {
        one = {std::min(one.first, other.first), std::max(one.second, other.second)};
        count = 1;
    }
    const double step = layout.lineStep();
    for (std::size_t i = 0; i < count; ++i) {
        const auto [first, last] = changed[i];
        setNeedsDisplayInRect({bounds().x(), inset_.top + static_cast<double>(first) * step,
                               bounds().width(),
                               static_cast<double>(last - first) * step + layout.lineHeight()});
    }
}

Rect TextView::caretRect() const {
    Point at =
        pointOf(shownOffset(editor_.selection().caret) + (secure_ ? 0 : markedText().size()));
    return {at.x, at.y, caretPixels / Screen::main().scale(), lines().lineHeight()};
}

void TextView::touchesBegan(Touch& touch) {
    setNeedsDisplay();
    if (editing_) {
        goalX_ = -1;
        // The composition becomes text as it shows first, so that the point falls in that text.
        bool committed = editor_.commitMarkedText();
        editor_.pointerDown(textOffset(shownOffsetAt(touch.locationInView(this))), touch.timestamp,
                            false);
        if (committed) {
            edited(true);
        }
    }
}

void TextView::touchesMoved(Touch& touch) {
    setNeedsDisplay();
    if (editing_) {
        editor_.pointerMoved(textOffset(shownOffsetAt(touch.locationInView(this))));
    }
}

void TextView::touchesEnded(Touch& touch) {
    setNeedsDisplay();
    // A tap on a view not yet editing starts editing and places the caret at the tap.
    if (!editing_ && becomeFirstResponder()) {
        editor_.pointerDown(textOffset(shownOffsetAt(touch.locationInView(this))), touch.timestamp,
                            false);
    }
}

Size TextView::intrinsicContentSize() const {
    if (isScrollEnabled() || bounds().width() <= 0) {
        // A scrolling view has no intrinsic height, and one with zero width has no width to wrap
        // at.
        return {noIntrinsicMetric, noIntrinsicMetric};
    }
    return {noIntrinsicMetric, sizeThatFits(bounds().size).height};
}

Size TextView::sizeThatFits(Size size) const {
    // A layout of its own leaves the cached lines_ for the current width untouched.
    LineLayout measure;
    measure.setStyle(styleAt(size.width));
    measure.update(displayedText());
    return {size.width, ceilToPixel(measure.height() + inset_.top + inset_.bottom)};
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    const LineLayout& layout = lines();
    setContentSize({bounds().width(), layout.height() + inset_.top + inset_.bottom});
}

void TextView::boundsSizeDidChange() {
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

const LineLayout& TextView::lines() const {
    lines_.setStyle(styleAt(bounds().width()));
    // setStyle comes first, so isCurrent() reflects a width or font change.
    if (!lines_.isCurrent() || linesRevision_ != editor_.revision() || linesSecure_ != secure_) {
        lines_.update(displayedText());
        linesRevision_ = editor_.revision();
        linesSecure_ = secure_;
    }
    return lines_;
}

TextStyle TextView::styleAt(double width) const {
    // maxWidth is kept at 1 or more, as 0 would turn wrapping off; numberOfLines 0 leaves the line
    // count open.
    TextStyle style{font_, std::max(width - inset_.left - inset_.right, 1.0), 0, lineSpacing_};
    style.alignment = alignment_ == TextAlignment::Natural || alignment_ == TextAlignment::Justified
                          ? TextAlignment::Left
                          : alignment_;
    return style;
}

std::size_t TextView::shownOffset(std::size_t offset) const {
    std::size_t caret = editor_.selection().caret;
    // The composition sits at the caret in the displayed text: with the caret at 2 and two marked
    // bytes, offset 5 shows at 7.
    std::size_t composed = offset <= caret ? offset : offset + markedText().size();
    if (!secure_) {
        return composed;
    }
    std::string shown = editor_.displayText();
    // In secure mode the characters before the point are counted, each shown as one dot.
    return dotBytes *
           Boundaries::countCharacters(std::string_view(shown).substr(0, composed), allCharacters);
}

std::size_t TextView::textOffset(std::size_t shown) const {
    if (secure_) {
        std::string composed = editor_.displayText();
        shown = Boundaries::moveCharacters(composed, 0, static_cast<long>(shown / dotBytes));
    }
    std::size_t caret = editor_.selection().caret;
    std::size_t marked = markedText().size();
    if (shown <= caret) {
        return shown;
    }
    // Inverse of shownOffset: with the caret at 2 and two marked bytes, shown 7 maps to 5, and
    // shown 3, inside the composition, to the caret.
    return shown >= caret + marked ? shown - marked : caret;
}

Point TextView::pointOf(std::size_t shown) const {
    const LineLayout& layout = lines();
    std::size_t index = layout.lineOf(shown);
    const TextLine& line = layout.lines()[index];
    double x = line.x;
    if (shown > line.start && !line.text.empty()) {
        // The offset is clamped to the line's text, which can differ from the source range when
        // the line is truncated.
        x += TextMeasurer::shared().caretX(line.text, layout.style(),
                                           std::min(shown - line.start, line.text.size()));
    }
    // y is the top of the line box, not its baseline.
    return {inset_.left + x, inset_.top + static_cast<double>(index) * layout.lineStep()};
}

std::size_t TextView::shownOffsetAt(Point content) const {
    const LineLayout& layout = lines();
    const TextLine& line = layout.lines()[layout.lineAtY(content.y - inset_.top)];
    // x is taken relative to the line's aligned left edge before asking for the nearest boundary.
    double x = content.x - inset_.left - line.x;
    return line.start + TextMeasurer::shared().offsetAtX(line.text, layout.style(), x);
}

bool TextView::canEdit() const {
    return editing_ && editable_ && isFirstResponder();
}

void TextView::edited(bool changed) {
    // Any edit drops the remembered column, even one that changed no text.
    goalX_ = -1;
    if (changed) {
        // Notifications go out only when the text changed; the caret is scrolled to either way.
        textDidChange();
        if (auto delegate = delegate_.lock()) {
            delegate->textViewDidChange(*this);
        }
        foundation::NotificationCenter::defaultCenter().post(textViewTextDidChangeNotification,
                                                             this);
    }
    scrollCaretIntoView();
}

void TextView::textDidChange() {
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void TextView::scrollCaretIntoView() {
    // Skips the layout when there is nothing to scroll.
    if (isScrollEnabled() && bounds().height() > 0) {
        scrollCaretIntoView(lines());
    }
}

bool TextView::scrollCaretIntoView(const LineLayout& layout) {
    if (!isScrollEnabled() || bounds().height() <= 0) {
        return false;
    }
    // Only the caret's line counts: its x would need the line laid out on its own.
    caretLine_ = layout.lineOf(shownOffset(editor_.selection().caret), caretLine_);
    double top = static_cast<double>(caretLine_) * layout.lineStep();
    double bottom = inset_.top + top + layout.lineHeight() + inset_.bottom;
    Point offset = contentOffset();
    double height = bounds().height();
    if (top < offset.y) {
        offset.y = std::max(top, 0.0);
    } else if (bottom > offset.y + height) {
        offset.y = bottom - height;
    } else {
        return false;
    }
    // The content size is set from the same layout the offset was found with, before the offset.
    setContentSize({bounds().width(), layout.height() + inset_.top + inset_.bottom});
    setContentOffset(offset);
    return true;
}

} // namespace ui
