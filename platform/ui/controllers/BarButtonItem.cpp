/*
 * Implements bar button items, which build a Custom button the first time view() is called and
 * keep it styled. Each setter stores its value and calls updateButton, which does nothing until
 * that button exists. The image, title, custom-view and style setters also call changed, so the
 * owning bar rebuilds its content. The navigation bar links itself through bar_ and hands down its
 * tint through applyTint.
 */
#include "platform/ui/controllers/BarButtonItem.h"

#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace ui {

namespace {

const Color kDefaultTint = Color::rgb(0, 122, 255);
// How much of its tint a disabled item keeps.
constexpr double kDisabledAlpha = 0.35;

// Bar buttons tint their images unless the image asks for its own colours.
std::shared_ptr<Image> barImage(const std::shared_ptr<Image>& image) {
    // Null images and images with an explicit rendering mode pass through unchanged; only
    // Automatic images become templates that take the tint.
    if (!image || image->renderingMode() != ImageRenderingMode::Automatic) {
        return image;
    }
    return image->withRenderingMode(ImageRenderingMode::AlwaysTemplate);
}

} // namespace

BarButtonItem::BarButtonItem(std::shared_ptr<Image> image, BarButtonItemStyle style, Action action)
    : image_(std::move(image)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style, Action action)
    : title_(std::move(title)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView)
    : customView_(std::move(customView)) {}

BarButtonItem::~BarButtonItem() = default;

void BarButtonItem::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    updateButton();
    changed();
}

void BarButtonItem::setTitle(std::string title) {
    title_ = std::move(title);
    updateButton();
    changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
    customView_ = std::move(view);
    changed();
}

void BarButtonItem::setStyle(BarButtonItemStyle style) {
    style_ = style;
    updateButton();
    changed();
}

// Unlike the content setters, this and setTintColor only restyle the button; no bar reload
// follows.
void BarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    updateButton();
}

void BarButtonItem::setTintColor(Color color) {
    tintColor_ = color;
    updateButton();
}

std::shared_ptr<View> BarButtonItem::view() {
    if (customView_) {
        return customView_;
    }
    if (!button_) {
        button_ = std::make_shared<Button>(ButtonType::Custom);
        // The button is owned by the item, so the target holds the item weakly; it must be owned
        // by a shared_ptr for the lock to succeed and the action to run.
        std::weak_ptr<BarButtonItem> weak = weak_from_this();
        button_->addTarget(
            [weak](Control&) {
                auto item = weak.lock();
                if (item && item->action_) {
                    // The action is copied before the call, so the handler can replace action_
                    // without destroying the function that is running.
                    auto action = item->action_;
                    action();
                }
            },
            ControlEventTouchUpInside);
        updateButton();
    }
    return button_;
}

void BarButtonItem::applyTint(Color barTint) {
    barTint_ = barTint;
    updateButton();
}

void BarButtonItem::updateButton() {
    if (!button_) {
        return;
    }
    // The item's own tint comes first, then the bar's tint from applyTint, then the default blue;
    // with no item tint and a red bar tint the title is red.
    Color tint = tintColor_.value_or(barTint_.value_or(kDefaultTint));
    button_->setImage(barImage(image_), ControlStateNormal);
    button_->setTitle(title_, ControlStateNormal);
    button_->setTitleColor(tint, ControlStateNormal);
    // An opaque tint (alpha 1) gives a disabled title with alpha 0.35.
    button_->setTitleColor(tint.withAlpha(tint.alpha * kDisabledAlpha), ControlStateDisabled);
    button_->setEnabled(enabled_);
    button_->titleLabel()->setFont(style_ == BarButtonItemStyle::Done ? Font::boldSystemFont(17)
                                                                      : Font::systemFont(17));
    // This is read after setEnabled, so a template image gets the same colour as the title in the
    // button's current state.
    button_->imageView()->setTintColor(button_->currentTitleColor());
    Rect frame = button_->frame();
    // Width follows the content and height is fixed at 44; the origin is kept because the bar
    // positions the view itself.
    double width = std::max(button_->intrinsicContentSize().width, 0.0);
    button_->setFrame({frame.origin, {width, kButtonHeight}});
}

void BarButtonItem::changed() {
    // An item that is not on a live bar triggers nothing.
    if (auto bar = bar_.lock()) {
        bar->reload();
    }
}

} // namespace ui
