#pragma once

#include "platform/ui/text/TextAttributes.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/View.h"

#include <map>
#include <memory>
#include <string>

namespace ui {

class TabBarButton;

// A horizontal and vertical shift in points.
struct Offset {
    double horizontal = 0;
    double vertical = 0;
    friend bool operator==(const Offset&, const Offset&) = default;
};

// What a tab shows on the tab bar: a title and an image for the normal and selected states.
class TabBarItem {
public:
    TabBarItem() = default;
    TabBarItem(std::string title, std::shared_ptr<Image> image,
               std::shared_ptr<Image> selectedImage);
    TabBarItem(const TabBarItem&) = delete;
    TabBarItem& operator=(const TabBarItem&) = delete;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // Images are tinted by the bar unless their rendering mode is AlwaysOriginal.
    std::shared_ptr<Image> image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    // Shown while selected; without one the image is.
    std::shared_ptr<Image> selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<Image> image);
    // Moves and resizes the image's standard frame (a negative top and equal positive bottom
    // lift it).
    EdgeInsets imageInsets() const { return imageInsets_; }
    void setImageInsets(EdgeInsets insets);
    Offset titlePositionAdjustment() const { return titleAdjustment_; }
    void setTitlePositionAdjustment(Offset offset);
    // For ControlStateNormal or ControlStateSelected.
    void setTitleTextAttributes(TextAttributes attributes, unsigned state);
    TextAttributes titleTextAttributes(unsigned state) const;

private:
    friend class TabBarButton;
    void changed();

    std::string title_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> selectedImage_;
    EdgeInsets imageInsets_;
    Offset titleAdjustment_;
    std::map<unsigned, TextAttributes> attributes_;
    std::weak_ptr<TabBarButton> button_;
};

} // namespace ui
