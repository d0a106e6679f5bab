/*
 * Declares a view that holds two shared images, a highlight flag, a content mode and a tint
 * colour. The highlighted image replaces the normal one only while the view is highlighted and
 * that image is non-null. Setters that can change the natural size invalidate it, while the
 * content mode and tint setters only request a redraw.
 */
#pragma once

#include "platform/ui/views/Image.h"
#include "platform/ui/views/ImageRect.h"
#include "platform/ui/views/View.h"

namespace ui {

// Shows an image; its natural size is the image's.
class ImageView : public View {
public:
    ImageView();
    explicit ImageView(std::shared_ptr<Image> image);
    std::string className() const override { return "ImageView"; }

    std::shared_ptr<Image> image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    std::shared_ptr<Image> highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // The image on show: the highlighted one while highlighted, if set.
    std::shared_ptr<Image> currentImage() const;
    ContentMode contentMode() const { return contentMode_; }
    // This only redraws, because the mode moves the image within the bounds but never changes the
    // intrinsic size, which is the image's own size.
    void setContentMode(ContentMode mode) {
        contentMode_ = mode;
        setNeedsDisplay();
    }
    // Colour of template images.
    Color tintColor() const { return tintColor_; }
    // The tint is only used for AlwaysTemplate images, so the change needs a redraw but no layout.
    void setTintColor(Color color) {
        tintColor_ = color;
        setNeedsDisplay();
    }

    Size intrinsicContentSize() const override;
    // A view without a current image has no content of its own and draws nothing.
    bool hasOwnContent() const override { return currentImage() != nullptr; }
    Rect ownContentRect() const override;
    void draw(Canvas& canvas) const override;
    void describe(std::string& out) const override;

private:
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> highlightedImage_;
    bool highlighted_ = false;
    // By default the image is stretched to the bounds.
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    Color tintColor_ = Color::rgb(0, 122, 255);
};

} // namespace ui
