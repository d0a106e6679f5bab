#pragma once

#include "platform/ui/collection/CollectionViewCell.h"

#include <memory>
#include <string>

namespace ui {
class Image;
class ImageView;
class Label;
} // namespace ui

namespace kits {

// A picture in the photo picker's grid: its thumbnail, and at the top-right corner a badge that
// shows its place among the pictures picked.
class PhotoGridCell : public ui::CollectionViewCell {
public:
    static constexpr double kBadgeSize = 24;
    static constexpr double kBadgeMargin = 4;

    std::string className() const override { return "PhotoGridCell"; }

    std::shared_ptr<ui::ImageView> imageView();
    std::shared_ptr<ui::Label> badge();
    // Null shows the cell grey: while its picture is decoded, or when it cannot be read.
    void setThumbnail(std::shared_ptr<ui::Image> thumbnail);
    // 1 for the picture picked first, 2 for the next...; 0 for one not picked.
    int order() const { return order_; }
    void setOrder(int order);

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Label> badge_;
    int order_ = 0;
};

} // namespace kits
