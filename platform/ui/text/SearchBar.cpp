/*
 * Builds a search bar from a TextField and a cancel Button. The field gets a MagnifierView as its
 * always-shown left view. Each part is made on first access by searchField() or cancelButton() and
 * then kept, and the text, placeholder and first-responder calls all go through searchField(), so
 * any of them creates the field. The field's control events and the button's tap reach the
 * delegate through handlers that hold the bar weakly. layoutSubviews puts the button at the right
 * and gives the field the width left over.
 */
#include "platform/ui/text/SearchBar.h"

#include "platform/ui/text/MagnifierView.h"
#include "platform/ui/text/SearchBarDelegate.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double kMargin = 8;
constexpr double kFieldHeight = 28;
constexpr double kCancelWidth = 56;
// Opaque, so that the text, the placeholder and the magnifier read the same on any bar.
const Color kFieldColor = Color::grey(242);
// Darker than a field's default, so that it reads on the grey field.
constexpr Color kPlaceholderColor = Color::rgb(100, 100, 110);
const Color kTint = Color::rgb(0, 122, 255);

} // namespace

SearchBar::SearchBar() : SearchBar(Rect{0, 0, 0, kHeight}) {}

SearchBar::SearchBar(Rect frame) : View(frame) {}

SearchBar::~SearchBar() = default;

std::shared_ptr<TextField> SearchBar::searchField() {
    if (field_) {
        return field_;
    }
    field_ = std::make_shared<TextField>();
    field_->setFont(Font::systemFont(14));
    field_->setBackgroundColor(kFieldColor);
    field_->setPlaceholderColor(kPlaceholderColor);
    field_->setLeftView(std::make_shared<MagnifierView>(kPlaceholderColor));
    field_->setLeftViewMode(TextFieldViewMode::Always);
    // Held weakly because the field, which the bar owns, keeps these handlers; a strong capture
    // would make the bar own itself through them.
    std::weak_ptr<SearchBar> weak = std::static_pointer_cast<SearchBar>(shared_from_this());
    // Turns one delegate method into a field handler that does nothing once the bar is gone or has
    // no delegate.
    auto tell = [weak](void (*hear)(SearchBarDelegate&, SearchBar&)) {
        return [weak, hear](Control&) {
            auto self = weak.lock();
            if (auto d = self ? self->delegate() : nullptr) {
                hear(*d, *self);
            }
        };
    };
    field_->addTarget(
        tell([](SearchBarDelegate& d, SearchBar& bar) { d.textDidChange(bar, bar.text()); }),
        ControlEventEditingChanged);
    field_->addTarget(
        tell([](SearchBarDelegate& d, SearchBar& bar) { d.searchBarTextDidBeginEditing(bar); }),
        ControlEventEditingDidBegin);
    field_->addTarget(
        tell([](SearchBarDelegate& d, SearchBar& bar) { d.searchBarTextDidEndEditing(bar); }),
        ControlEventEditingDidEnd);
    // TextField sends this when the return key sends a lone newline, which it does not insert.
    field_->addTarget(
        tell([](SearchBarDelegate& d, SearchBar& bar) { d.searchBarSearchButtonClicked(bar); }),
        ControlEventEditingDidEndOnExit);
    addSubview(field_);
    setNeedsLayout();
    return field_;
}

std::shared_ptr<Button> SearchBar::cancelButton() {
    if (cancel_) {
        return cancel_;
    }
    cancel_ = std::make_shared<Button>(ButtonType::System);
    cancel_->setTitle("Cancel", ControlStateNormal);
    cancel_->setTitleColor(kTint, ControlStateNormal);
    // Hidden unless the cancel button is already asked for; setShowsCancelButton changes it later.
    cancel_->setHidden(!showsCancelButton_);
    std::weak_ptr<SearchBar> weak = std::static_pointer_cast<SearchBar>(shared_from_this());
    cancel_->addTarget(
        [weak](Control&) {
            auto self = weak.lock();
            if (auto d = self ? self->delegate() : nullptr) {
                d->searchBarCancelButtonClicked(*self);
            }
        },
        ControlEventTouchUpInside);
    addSubview(cancel_);
    setNeedsLayout();
    return cancel_;
}

const std::string& SearchBar::text() {
    return searchField()->text();
}

void SearchBar::setText(std::string text) {
    searchField()->setText(std::move(text));
}

const std::string& SearchBar::placeholder() {
    return searchField()->placeholder();
}

void SearchBar::setPlaceholder(std::string placeholder) {
    searchField()->setPlaceholder(std::move(placeholder));
}

void SearchBar::setShowsCancelButton(bool shows) {
    showsCancelButton_ = shows;
    cancelButton()->setHidden(!shows);
    setNeedsLayout();
}

bool SearchBar::becomeFirstResponder() {
    return searchField()->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder() {
    return searchField()->resignFirstResponder();
}

bool SearchBar::isEditing() {
    return searchField()->isEditing();
}

void SearchBar::layoutSubviews() {
    // Called first so that a layout also creates the field when nothing has asked for it yet.
    auto field = searchField();
    double right = bounds().width() - kMargin;
    if (showsCancelButton_) {
        cancelButton()->setFrame({right - kCancelWidth, 0, kCancelWidth, bounds().height()});
        // For a 320-point bar, right starts at 312 and the button takes 256 to 312. The field's
        // right edge then moves to 252, 4 points left of the button.
        right -= kCancelWidth + kMargin / 2;
    }
    // A bar lower than the field makes it as low as itself.
    const double height = std::min(kFieldHeight, bounds().height());
    field->setFrame(
        {kMargin, (bounds().height() - height) / 2, std::max(0.0, right - kMargin), height});
    // A quarter of the height: 7 points for the full 28-point field.
    field->setCornerRadius(height / 4);
}

} // namespace ui
