#pragma once

#include "platform/ui/text/Font.h"
#include "platform/ui/views/Control.h"
#include "platform/ui/views/Image.h"

#include <map>

namespace ui {

class ImageView;
class Label;

enum class ButtonType { Custom, System };

// A control with a title, an image and a background image for each state.
class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::Custom);
    std::string className() const override { return "Button"; }

    ButtonType buttonType() const { return type_; }

    void setTitle(const std::string& title, unsigned state);
    std::string titleForState(unsigned state) const;
    void setTitleColor(Color color, unsigned state);
    Color titleColorForState(unsigned state) const;
    void setImage(std::shared_ptr<Image> image, unsigned state);
    std::shared_ptr<Image> imageForState(unsigned state) const;
    void setBackgroundImage(std::shared_ptr<Image> image, unsigned state);
    std::shared_ptr<Image> backgroundImageForState(unsigned state) const;

    // What the current state shows, falling back to the normal state's values.
    std::string currentTitle() const;
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentImage() const;
    std::shared_ptr<Image> currentBackgroundImage() const;

    // The label and image view that show the current title and image; created on first access.
    std::shared_ptr<Label> titleLabel();
    std::shared_ptr<ImageView> imageView();
    // The background image is drawn by the button itself.

    EdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(EdgeInsets insets);
    EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets);
    EdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(EdgeInsets insets);
    // Dims the image while highlighted.
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) {
        adjustsImageWhenHighlighted_ = adjusts;
        setNeedsDisplay();
    }

    Size intrinsicContentSize() const override;
    void layoutSubviews() override;
    bool hasOwnContent() const override { return currentBackgroundImage() != nullptr; }
    void draw(Canvas& canvas) const override;
    void describe(std::string& out) const override;

protected:
    void stateDidChange() override;

private:
    // Shows the current state's title and image in the label and image view.
    void updateContent();
    std::shared_ptr<Image> dimmed(const std::shared_ptr<Image>& image);

    ButtonType type_;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, std::shared_ptr<Image>> images_;
    std::map<unsigned, std::shared_ptr<Image>> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets contentEdgeInsets_;
    EdgeInsets titleEdgeInsets_;
    EdgeInsets imageEdgeInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    std::weak_ptr<Image> dimmedSource_;
    std::shared_ptr<Image> dimmedImage_;
};

} // namespace ui
