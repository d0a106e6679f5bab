#include "platform/ui/text/TextField.h"

#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Screen.h"

#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Room above and below the line in the natural height, in points in all.
constexpr double verticalPadding = 2;
constexpr const char* secureDot = "•";

QString qString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text without its last user-perceived character (an emoji sequence, a letter with its
// combining marks).
std::string withoutLastGrapheme(const std::string& text) {
    QString s = qString(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    finder.toEnd();
    qsizetype start = std::max<qsizetype>(finder.toPreviousBoundary(), 0);
    return s.left(start).toStdString();
}

std::size_t graphemeCount(const std::string& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, qString(text));
    std::size_t count = 0;
    while (finder.toNextBoundary() > 0) {
        ++count;
    }
    return count;
}

std::string dots(std::size_t count) {
    std::string text;
    for (; count > 0; --count) {
        text += secureDot;
    }
    return text;
}

double ceilToPixel(double v) {
    double scale = Screen::main().scale();
    return std::ceil(v * scale - 1e-9) / scale;
}

} // namespace

TextField::TextField() : TextField(Rect{}) {}

TextField::TextField(Rect frame) : Control(frame) {
    addTarget([](Control& sender) { sender.becomeFirstResponder(); }, ControlEventTouchUpInside);
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    markedText_.clear();
}

void TextField::setFont(Font font) {
    if (!(font == font_)) {
        font_ = font;
        invalidateIntrinsicContentSize();
    }
}

void TextField::setLeftView(std::shared_ptr<View> view) {
    if (view == leftView_) {
        return;
    }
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
    leftViewMode_ = mode;
    placeLeftView();
}

std::string TextField::displayedText() const {
    return secure_ ? dots(graphemeCount(text_)) : text_;
}

std::string TextField::displayedMarkedText() const {
    return secure_ ? dots(graphemeCount(markedText_)) : markedText_;
}

Rect TextField::textRect() const {
    Rect b = bounds();
    double left = showsLeftView() ? leftView_->frame().maxX() - b.x() : 0;
    left = std::clamp(left, 0.0, b.width());
    return {b.x() + left, b.y(), b.width() - left, b.height()};
}

bool TextField::becomeFirstResponder() {
    if (editing_) {
        return View::becomeFirstResponder();
    }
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
    if (!editing_) {
        return View::resignFirstResponder();
    }
    auto keep = weak_from_this().lock();
    // Cleared first, so that an action resigning again ends the editing only once.
    editing_ = false;
    if (!markedText_.empty()) {
        std::string committed = text_ + markedText_;
        markedText_.clear();
        editText(std::move(committed));
    }
    View::resignFirstResponder();
    placeLeftView();
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    return true;
}

void TextField::insertText(const std::string& text) {
    if (!canEdit()) {
        return;
    }
    if (text == "\n") {
        sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
        return;
    }
    // One line: line breaks inside inserted text are dropped.
    std::string inserted = text;
    std::erase_if(inserted, [](char c) { return c == '\n' || c == '\r'; });
    markedText_.clear();
    editText(text_ + inserted);
}

void TextField::deleteBackward() {
    if (!canEdit()) {
        return;
    }
    if (!markedText_.empty()) {
        markedText_ = withoutLastGrapheme(markedText_);
        return;
    }
    if (!text_.empty()) {
        editText(withoutLastGrapheme(text_));
    }
}

void TextField::setMarkedText(const std::string& text) {
    if (canEdit()) {
        markedText_ = text;
    }
}

void TextField::unmarkText() {
    if (!canEdit() || markedText_.empty()) {
        return;
    }
    std::string committed = text_ + markedText_;
    markedText_.clear();
    editText(std::move(committed));
}

Size TextField::intrinsicContentSize() const {
    double line = TextMeasurer::shared().lineHeight(font_);
    return {noIntrinsicMetric, ceilToPixel(line + verticalPadding)};
}

void TextField::layoutSubviews() {
    placeLeftView();
}

bool TextField::canEdit() const {
    return editing_ && isEnabled() && isFirstResponder();
}

void TextField::editText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    sendActionsForControlEvents(ControlEventEditingChanged);
}

void TextField::placeLeftView() {
    if (!leftView_) {
        return;
    }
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
