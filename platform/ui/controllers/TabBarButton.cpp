/*
 * A control that shows one item's image above its title. update rebuilds the look whenever the
 * selected state, the tint colours or the item change. create points the item back at its button,
 * so the item's setters can refresh it. Layout centres the image at a fixed top and places the
 * title a fixed distance above the bottom.
 */
#include "platform/ui/controllers/TabBarButton.h"

#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

#include <algorithm>

namespace ui {

TabBarButton::TabBarButton(foundation::Passkey<TabBarButton>, std::shared_ptr<TabBarItem> item)
    : item_(std::move(item)) {}

std::shared_ptr<TabBarButton> TabBarButton::create(std::shared_ptr<TabBarItem> item) {
    auto button =
        std::make_shared<TabBarButton>(foundation::Passkey<TabBarButton>(), std::move(item));
    // The subviews are added only after make_shared has returned, so the button is already owned
    // by a shared_ptr.
    button->imageView_ = std::make_shared<ImageView>();
    button->titleLabel_ = std::make_shared<Label>();
    button->titleLabel_->setTextAlignment(TextAlignment::Center);
    button->addSubview(button->imageView_);
    button->addSubview(button->titleLabel_);
    // The item keeps only a weak link to this button. A later button made for the same item
    // replaces the link.
    button->item_->button_ = button;
    button->update();
    return button;
}

void TabBarButton::setTintColors(Color selected, Color unselected) {
    selectedTint_ = selected;
    unselectedTint_ = unselected;
    update();
}

void TabBarButton::update() {
    const bool selected = isSelected();
    // The selected image is used only while selected and only if set; otherwise the normal image
    // is used.
    auto image = selected && item_->selectedImage() ? item_->selectedImage() : item_->image();
    // An Automatic image becomes a template, so the image view's tint colours it. An
    // AlwaysOriginal image keeps its own colours.
    if (image && image->renderingMode() == ImageRenderingMode::Automatic) {
        image = image->withRenderingMode(ImageRenderingMode::AlwaysTemplate);
    }
    imageView_->setImage(image);
    imageView_->setTintColor(selected ? selectedTint_ : unselectedTint_);

    TextAttributes normal = item_->titleTextAttributes(ControlStateNormal);
    // When not selected, chosen is the normal attributes. When selected, a missing font falls back
    // to the normal font and then to the 10-point system font, but a missing colour falls back
    // straight to the tint, never to the normal colour.
    TextAttributes chosen = selected ? item_->titleTextAttributes(ControlStateSelected) : normal;
    titleLabel_->setText(item_->title());
    titleLabel_->setFont(chosen.font.value_or(normal.font.value_or(Font::systemFont(10))));
    titleLabel_->setTextColor(
        chosen.foregroundColor.value_or(selected ? selectedTint_ : unselectedTint_));
    layoutSubviews();
}

void TabBarButton::layoutSubviews() {
    const Rect bounds = this->bounds();
    auto image = imageView_->image();
    Size imageSize = image ? image->size() : Size{};
    // The image keeps its natural size, centred horizontally at kImageTop. In an 80-point button a
    // 30-point-wide image sits at x 25, y 5, before the item's insets are applied.
    Rect imageFrame{(bounds.width() - imageSize.width) / 2, kImageTop, imageSize.width,
                    imageSize.height};
    imageView_->setFrame(imageFrame.inset(item_->imageInsets()));

    Size titleSize = titleLabel_->sizeThatFits(bounds.size);
    // Titles wider than the button are narrowed to its width.
    titleSize.width = std::min(titleSize.width, bounds.width());
    Offset adjust = item_->titlePositionAdjustment();
    // For a 49-point button and a 12-point-high title, y = 49 - 3 - 12 = 34, plus the vertical
    // adjustment.
    titleLabel_->setFrame({(bounds.width() - titleSize.width) / 2 + adjust.horizontal,
                           bounds.height() - kTitleBottom - titleSize.height + adjust.vertical,
                           titleSize.width, titleSize.height});
}

void TabBarButton::stateDidChange() {
    update();
}

void TabBarButton::boundsSizeDidChange() {
    // imageView_ is null until create sets it, so a bounds change before then skips layout.
    if (imageView_) {
        layoutSubviews();
    }
}

} // namespace ui
