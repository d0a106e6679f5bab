/*
 * Shows one grid picture as an image view filling the cell, with a round badge over its top-right
 * corner that holds the picked order. Both subviews are made by their getters on first use, so
 * setThumbnail, setOrder and layoutSubviews can be called in any order. prepareForReuse clears
 * both, so a reused cell starts grey and unpicked.
 */
#include "platform/kits/PhotoGridCell.h"

#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

#include <utility>

namespace kits {

namespace {

constexpr ui::Color kEmpty = ui::Color::grey(235);
constexpr ui::Color kPicked = ui::Color::rgb(31, 185, 34);
constexpr ui::Color kUnpicked = ui::Color::grey(0, 0.2);

} // namespace

std::shared_ptr<ui::ImageView> PhotoGridCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ui::ImageView>();
        imageView_->setBackgroundColor(kEmpty);
        imageView_->setClipsToBounds(true);
        // Inserted at index 0 rather than added, so the image view stays under the badge even when
        // the badge was made first.
        contentView()->insertSubview(imageView_, 0);
    }
    return imageView_;
}

std::shared_ptr<ui::Label> PhotoGridCell::badge() {
    if (!badge_) {
        badge_ = std::make_shared<ui::Label>();
        badge_->setFont(ui::Font::boldSystemFont(14));
        badge_->setTextColor(ui::Color::white());
        badge_->setTextAlignment(ui::TextAlignment::Center);
        badge_->setCornerRadius(kBadgeSize / 2);
        badge_->setBorderColor(ui::Color::white());
        badge_->setBorderWidth(1.5);
        badge_->setBackgroundColor(kUnpicked);
        contentView()->addSubview(badge_);
    }
    return badge_;
}

void PhotoGridCell::setThumbnail(std::shared_ptr<ui::Image> thumbnail) {
    imageView()->setImage(std::move(thumbnail));
}

void PhotoGridCell::setOrder(int order) {
    order_ = order;
    // Order 0 gives empty text and the unpicked background, so a cell never shows "0".
    badge()->setText(order > 0 ? std::to_string(order) : std::string());
    badge()->setBackgroundColor(order > 0 ? kPicked : kUnpicked);
}

void PhotoGridCell::prepareForReuse() {
    setThumbnail(nullptr);
    setOrder(0);
}

void PhotoGridCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    const ui::Rect bounds = this->bounds();
    imageView()->setFrame(bounds);
    // In a cell 100 wide the badge sits at x = 100 - 24 - 4 = 72, y = 4, and is 24 by 24.
    badge()->setFrame(
        {bounds.width() - kBadgeSize - kBadgeMargin, kBadgeMargin, kBadgeSize, kBadgeSize});
}

} // namespace kits
