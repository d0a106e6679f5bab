/*
 * Holds what a tab shows: title, images, image insets, title adjustment and text attributes for
 * each state. Every setter stores its value, then asks the button showing the item, if one still
 * exists, to update.
 */
#include "platform/ui/controllers/TabBarItem.h"

#include "platform/ui/controllers/TabBarButton.h"

namespace ui {

TabBarItem::TabBarItem(std::string title, std::shared_ptr<Image> image,
                       std::shared_ptr<Image> selectedImage)
    : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {
}

void TabBarItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void TabBarItem::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    changed();
}

void TabBarItem::setSelectedImage(std::shared_ptr<Image> image) {
    selectedImage_ = std::move(image);
    changed();
}

void TabBarItem::setImageInsets(EdgeInsets insets) {
    imageInsets_ = insets;
    changed();
}

void TabBarItem::setTitlePositionAdjustment(Offset offset) {
    titleAdjustment_ = offset;
    changed();
}

void TabBarItem::setTitleTextAttributes(TextAttributes attributes, unsigned state) {
    // Attributes are kept per state value; setting a state again replaces its earlier attributes.
    attributes_[state] = std::move(attributes);
    changed();
}

TextAttributes TabBarItem::titleTextAttributes(unsigned state) const {
    auto it = attributes_.find(state);
    // A state never set gives a default-constructed TextAttributes, so the button falls back to
    // its own fonts and colours.
    return it == attributes_.end() ? TextAttributes{} : it->second;
}

void TabBarItem::changed() {
    // button_ is weak: the item does not keep its button alive, and once the button is gone,
    // changes only store the values.
    if (auto button = button_.lock()) {
        button->update();
    }
}

} // namespace ui
