/*
 * Positions and edits text on one line as a Control around a TextEditor, which holds the text, the
 * selection, the composition and undo. Typing, deletion, compositions, commands and touches reach
 * the editor only while canEdit() holds, and each change of the text is reported as
 * ControlEventEditingChanged. Editing begins and ends in becomeFirstResponder and
 * resignFirstResponder, which send the begin and end events and re-place the left view. Each
 * geometry query runs shown() again to find which window of the displayed text fits beside the
 * left view, and where it sits so that the caret stays visible; a secure field shows one
 * fixed-pitch dot per character.
 */
#include "platform/ui/text/TextField.h"

#include "platform/foundation/TextBoundaries.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/gestures/Touch.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/text/VisibleText.h"
#include "platform/ui/views/ProgressHUD.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace Boundaries = foundation::TextBoundaries;

namespace {

// Room above and below the line in the natural height, in points in all.
constexpr double verticalPadding = 2;
constexpr const char* secureDot = "•";
// The largest size_t, passed as the count limit so that countCharacters counts the whole text.
constexpr std::size_t allCharacters = static_cast<std::size_t>(-1);

std::string dots(std::size_t count) {
    std::string text;
    for (; count > 0; --count) {
        text += secureDot;
    }
    return text;
}

double ceilToPixel(double v) {
    double scale = Screen::main().scale();
    // Rounds up to the pixel grid: at scale 2, 20.3 becomes 20.5. The tiny subtraction keeps a
    // value already on a pixel, up to floating-point error, where it is.
    return std::ceil(v * scale - 1e-9) / scale;
}

// Left edge of content `width` wide in `room` after `left` when it fits, as aligned.
double alignedStart(double width, double left, double room, TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center:
        // Content 50 wide in room 100 after a left of 20 starts at 45 when centred and at 70 when
        // right-aligned.
        return left + (room - width) / 2;
    case TextAlignment::Right:
        return left + room - width;
    default:
        return left;
    }
}

} // namespace

TextField::TextField() : TextField(Rect{}) {}

TextField::TextField(Rect frame) : Control(frame) {
    // A tap inside makes the field first responder, which is what starts editing.
    addTarget([](Control& sender) { sender.becomeFirstResponder(); }, ControlEventTouchUpInside);
    editor_.setShouldChange([this](TextRange range, const std::string& replacement) {
        auto delegate = delegate_.lock();
        // With no delegate, or once the delegate is gone, every change is allowed.
        return !delegate || delegate->shouldChangeCharactersInRange(*this, range, replacement);
    });
    editor_.setPasteRefused([this](const char* tip) {
        ProgressHUD::showTextAddedTo(window() ? window()->sharedSelf() : nullptr, tip,
                                     TextEditor::tipSeconds);
    });
}

void TextField::setText(std::string text) {
    // Neither the delegate nor the targets hear of this change.
    setNeedsDisplay();
    editor_.setText(std::move(text));
}

void TextField::setSelectedRange(TextRange range) {
    setNeedsDisplay();
    const std::string& text = editor_.text();
    // The UTF-16 range becomes byte offsets, and select then snaps both ends to character
    // boundaries.
    std::size_t start = foundation::utf8Offset(text, range.location);
    std::size_t end = foundation::utf8Offset(text, range.location + range.length);
    editor_.select(start, end);
}

void TextField::setFont(Font font) {
    if (!(font == font_)) {
        font_ = font;
        invalidateIntrinsicContentSize();
    }
}

void TextField::setKeyboardType(KeyboardType type) {
    keyboardType_ = type;
    editor_.setKeyboardType(type);
}

void TextField::setLeftView(std::shared_ptr<View> view) {
    if (view == leftView_) {
        return;
    }
    // The old view is removed only while it is still this field's subview, so a view moved
    // elsewhere stays there.
    if (leftView_ && leftView_->superview().get() == this) {
        leftView_->removeFromSuperview();
    }
    leftView_ = std::move(view);
    if (leftView_) {
        addSubview(leftView_);
        placeLeftView();
    }
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
    setNeedsDisplay();
    leftViewMode_ = mode;
    placeLeftView();
}

std::string TextField::displayedText() const {
    return secure_ ? dots(Boundaries::countCharacters(text(), allCharacters)) : text();
}

std::string TextField::displayedMarkedText() const {
    return secure_ ? dots(Boundaries::countCharacters(markedText(), allCharacters)) : markedText();
}

Rect TextField::textRect() const {
    Rect b = bounds();
    // The left view's right edge, relative to the bounds, is where the text begins: a 27-point
    // MagnifierView at x 0 puts the text at 27.
    double left = showsLeftView() ? leftView_->frame().maxX() - b.x() : 0;
    left = std::clamp(left, 0.0, b.width());
    return {b.x() + left, b.y(), b.width() - left, b.height()};
}

bool TextField::becomeFirstResponder() {
    setNeedsDisplay();
    if (editing_) {
        return View::becomeFirstResponder();
    }
    // A strong reference held while the actions run, in case an action drops the field's other
    // owners.
    auto keep = weak_from_this().lock();
    if (!View::becomeFirstResponder()) {
        return false;
    }
    editing_ = true;
    placeLeftView();
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder() {
    setNeedsDisplay();
    if (!editing_) {
        return View::resignFirstResponder();
    }
    auto keep = weak_from_this().lock();
    // Cleared first, so that an action resigning again ends the editing only once.
    editing_ = false;
    // A pending composition is kept as text and the selection collapses to the caret; the change
    // is reported before EditingDidEnd.
    bool changed = editor_.commitMarkedText();
    editor_.select(editor_.selection().caret, editor_.selection().caret);
    if (changed) {
        sendActionsForControlEvents(ControlEventEditingChanged);
    }
    View::resignFirstResponder();
    placeLeftView();
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    return true;
}

void TextField::insertText(const std::string& text) {
    setNeedsDisplay();
    if (!canEdit()) {
        return;
    }
    // Only a lone newline counts as the return key; text with a newline among other characters
    // goes to insert, where it is cleaned.
    if (text == "\n") {
        sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
        return;
    }
    edited(editor_.insert(text));
}

void TextField::deleteBackward() {
    setNeedsDisplay();
    if (canEdit()) {
        edited(editor_.deleteBackward());
    }
}

void TextField::setMarkedText(const std::string& text) {
    setNeedsDisplay();
    if (canEdit()) {
        editor_.setMarkedText(text);
    }
}

void TextField::unmarkText() {
    setNeedsDisplay();
    if (canEdit()) {
        edited(editor_.commitMarkedText());
    }
}

void TextField::performCommand(TextCommand command, bool extend) {
    setNeedsDisplay();
    if (canEdit()) {
        // Passing secure_ makes the editor copy and cut nothing from a secure field.
        edited(editor_.perform(command, extend, secure_));
    }
}

Rect TextField::caretRect() const {
    Shown line = shown(caretWidth(Screen::main().scale()));
    return {xOf(line, line.caret), line.top, caretPixels / Screen::main().scale(), line.lineHeight};
}

void TextField::touchesBegan(Touch& touch) {
    setNeedsDisplay();
    Control::touchesBegan(touch);
    if (canEdit()) {
        // Commits the composition first, so that the press lands in the text as it stands; the
        // change is reported after the press.
        bool committed = editor_.commitMarkedText();
        Shown line = shown(caretWidth(Screen::main().scale()));
        editor_.pointerDown(offsetAt(line, touch.locationInView(this).x - bounds().x()),
                            touch.timestamp, false);
        edited(committed);
    }
}

void TextField::touchesMoved(Touch& touch) {
    setNeedsDisplay();
    Control::touchesMoved(touch);
    if (canEdit()) {
        Shown line = shown(caretWidth(Screen::main().scale()));
        editor_.pointerMoved(offsetAt(line, touch.locationInView(this).x - bounds().x()));
    }
}

void TextField::touchesEnded(Touch& touch) {
    setNeedsDisplay();
    bool wasEditing = editing_;
    // The tap that begins the editing places the caret too, in the text as it showed.
    Shown before = shown(caretWidth(Screen::main().scale()));
    Control::touchesEnded(touch);
    // Control::touchesEnded can send TouchUpInside, whose target begins editing. The first tap
    // then places the caret in the layout captured before editing changed the caret width and the
    // left view.
    if (!wasEditing && canEdit()) {
        editor_.pointerDown(offsetAt(before, touch.locationInView(this).x - bounds().x()),
                            touch.timestamp, false);
    }
}

TextField::Shown TextField::shown(double caretWidth) const {
    Shown line{};
    Rect b = bounds();
    Rect area = textRect();
    TextMeasurer& measurer = TextMeasurer::shared();
    line.left = area.x() - b.x();
    // The caret's width is kept out of the room, so a caret after the last shown character still
    // fits.
    line.room = area.width() - caretWidth;
    line.lineHeight = measurer.lineHeight(font_);
    line.top = area.y() - b.y() + (area.height() - line.lineHeight) / 2;

    std::string composed;
    const std::string& display = markedText().empty() ? text() : (composed = editor_.displayText());
    line.caret = editor_.selection().caret + markedText().size();
    // While editing the caret stays in view; else the text shows from its start.
    std::size_t kept = editing_ ? line.caret : 0;
    TextStyle style{font_, 0, 1};
    double keptX = 0;
    if (secure_) {
        // Past what fills the field, only the count of dots matters.
        double pitch = font_.pointSize * dotPitchEm;
        // Keeps up to limit characters on each side of the kept offset: with room 100 and pitch 8,
        // that is ceil(12.5) + 2 = 15 each way.
        long limit = static_cast<long>(std::ceil(std::max(line.room, 0.0) / pitch)) + 2;
        line.start = Boundaries::moveCharacters(display, kept, -limit);
        line.end = Boundaries::moveCharacters(display, kept, limit);
        std::string_view view(display);
        std::size_t before =
            Boundaries::countCharacters(view.substr(line.start, kept - line.start), allCharacters);
        std::size_t after =
            Boundaries::countCharacters(view.substr(kept, line.end - kept), allCharacters);
        line.text = dots(before + after);
        line.width = static_cast<double>(before + after) * pitch;
        keptX = static_cast<double>(before) * pitch;
    } else {
        std::string_view view(display);
        // The window's ends are the byte lengths of the pieces VisibleText returns for the room,
        // before and after the kept offset.
        line.start = kept - VisibleText::tail(view.substr(0, kept), style, line.room).size();
        line.end = kept + VisibleText::lead(view.substr(kept), style, line.room).size();
        line.text = display.substr(line.start, line.end - line.start);
        line.width = measurer.size(line.text, style).width;
        keptX = measurer.caretX(line.text, style, kept - line.start);
    }
    bool fits = line.start == 0 && line.end == display.size() && line.width <= line.room;
    if (fits) {
        line.x = alignedStart(line.width, line.left, line.room, alignment_);
    } else {
        // What is kept in view shows with as much of the text after it as fits.
        double at = std::max(line.room - (line.width - keptX), std::min(keptX, line.room));
        // With room 100, width 300 and the kept offset at 250: at = max(50, 100) = 100, so the
        // caret sits at the right edge and x = left - 150. With the kept offset at 60, at = 60 and
        // x = left, so the text shows from its start.
        line.x = line.left + at - keptX;
    }
    return line;
}

double TextField::xOf(const Shown& line, std::size_t offset) const {
    offset = std::clamp(offset, line.start, line.end);
    std::string composed;
    const std::string& display = markedText().empty() ? text() : (composed = editor_.displayText());
    std::string_view piece = std::string_view(display).substr(line.start, offset - line.start);
    if (secure_) {
        double pitch = font_.pointSize * dotPitchEm;
        return line.x +
               static_cast<double>(Boundaries::countCharacters(piece, allCharacters)) * pitch;
    }
    return line.x + TextMeasurer::shared().caretX(line.text, TextStyle{font_, 0, 1}, piece.size());
}

std::size_t TextField::offsetAt(const Shown& line, double x) const {
    if (secure_) {
        double pitch = font_.pointSize * dotPitchEm;
        // Rounds to the nearest dot boundary: 17 points past the start at pitch 8 is 2 dots, and a
        // touch left of the text counts as 0.
        long count = std::lround(std::max(x - line.x, 0.0) / pitch);
        std::string composed;
        const std::string& display =
            markedText().empty() ? text() : (composed = editor_.displayText());
        return std::min(Boundaries::moveCharacters(display, line.start, count), line.end);
    }
    return line.start +
           TextMeasurer::shared().offsetAtX(line.text, TextStyle{font_, 0, 1}, x - line.x);
}

double TextField::caretWidth(double pixelScale) const {
    // Zero when not editing, so the room is then the whole text area.
    return editing_ ? caretPixels / pixelScale : 0;
}

Size TextField::intrinsicContentSize() const {
    double line = TextMeasurer::shared().lineHeight(font_);
    return {noIntrinsicMetric, ceilToPixel(line + verticalPadding)};
}

void TextField::layoutSubviews() {
    placeLeftView();
}

bool TextField::canEdit() const {
    // All three must hold: a disabled field, or a field that is first responder but not editing,
    // ignores input.
    return editing_ && isEnabled() && isFirstResponder();
}

void TextField::edited(bool changed) {
    if (changed) {
        sendActionsForControlEvents(ControlEventEditingChanged);
    }
}

void TextField::placeLeftView() {
    if (!leftView_) {
        return;
    }
    // Hidden rather than removed when the mode hides it; textRect() then gives the text the whole
    // width.
    leftView_->setHidden(!showsLeftView());
    Rect b = bounds();
    Size size = leftView_->untransformedFrame().size;
    leftView_->setFrame({b.x(), b.y() + (b.height() - size.height) / 2, size.width, size.height});
}

bool TextField::showsLeftView() const {
    if (!leftView_) {
        return false;
    }
    switch (leftViewMode_) {
    case TextFieldViewMode::Never:
        return false;
    case TextFieldViewMode::WhileEditing:
        return editing_;
    case TextFieldViewMode::UnlessEditing:
        return !editing_;
    case TextFieldViewMode::Always:
        return true;
    }
    return false;
}

} // namespace ui
