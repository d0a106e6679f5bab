/*
 * Keeps a normal image and a highlighted image. The intrinsic size, content rect, drawing and
 * description all come from whichever one currentImage picks, and imageRect places it from the
 * content mode and bounds size. Changes to the image or to the highlight state invalidate the
 * intrinsic size. Template images are drawn in the tint colour.
 */
#include "platform/ui/views/ImageView.h"

#include "platform/ui/views/Canvas.h"

namespace ui {

ImageView::ImageView() {
    setUserInteractionEnabled(false);
}

// Delegating first turns interaction off. A non-null image then sets the frame to its own size at
// the origin, and a null one leaves the frame as View() set it.
ImageView::ImageView(std::shared_ptr<Image> image) : ImageView() {
    image_ = std::move(image);
    if (image_) {
        setFrame({{0, 0}, image_->size()});
    }
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    // Setting the same pointer again changes nothing, so layout is not invalidated.
    if (image == image_) {
        return;
    }
    image_ = std::move(image);
    invalidateIntrinsicContentSize();
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image) {
    highlightedImage_ = std::move(image);
    // The highlighted image only changes the natural size while the view is highlighted.
    if (highlighted_) {
        invalidateIntrinsicContentSize();
    }
}

void ImageView::setHighlighted(bool highlighted) {
    if (highlighted != highlighted_) {
        highlighted_ = highlighted;
        invalidateIntrinsicContentSize();
    }
}

std::shared_ptr<Image> ImageView::currentImage() const {
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

Size ImageView::intrinsicContentSize() const {
    auto image = currentImage();
    // Without an image, the view reports no intrinsic metric in either dimension.
    return image ? image->size() : Size{noIntrinsicMetric, noIntrinsicMetric};
}

Rect ImageView::ownContentRect() const {
    auto image = currentImage();
    return image ? imageRect(contentMode_, image->size(), bounds().size) : View::ownContentRect();
}

void ImageView::draw(Canvas& canvas) const {
    auto image = currentImage();
    if (!image) {
        return;
    }
    bool isTemplate = image->renderingMode() == ImageRenderingMode::AlwaysTemplate;
    // Only AlwaysTemplate images are given the tint colour; other images are drawn with no tint.
    canvas.drawImage(image, imageRect(contentMode_, image->size(), bounds().size),
                     isTemplate ? std::optional(tintColor_) : std::nullopt);
}

void ImageView::describe(std::string& out) const {
    if (auto image = currentImage(); image && !image->name().empty()) {
        out += " " + image->name();
    }
}

} // namespace ui
