#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Control.h"

#include <memory>

namespace ui {

class ImageView;
class Label;
class TabBarItem;

// Shows one tab bar item: its image above its title, in the selected or normal look.
class TabBarButton : public Control {
public:
    // Made here: the parts are added once the button is owned.
    static std::shared_ptr<TabBarButton> create(std::shared_ptr<TabBarItem> item);
    TabBarButton(foundation::Passkey<TabBarButton>, std::shared_ptr<TabBarItem> item);
    std::string className() const override { return "TabBarButton"; }

    std::shared_ptr<TabBarItem> item() const { return item_; }
    std::shared_ptr<ImageView> imageView() const { return imageView_; }
    std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
    // Colour of template images and of titles without a colour of their own.
    void setTintColors(Color selected, Color unselected);

    // Shows the item's current values.
    void update();
    void layoutSubviews() override;

    static constexpr double kImageTop = 5;
    static constexpr double kTitleBottom = 3;

protected:
    void stateDidChange() override;
    void boundsSizeDidChange() override;

private:
    std::shared_ptr<TabBarItem> item_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<Label> titleLabel_;
    Color selectedTint_ = Color::rgb(0, 122, 255);
    Color unselectedTint_ = Color::grey(146);
};

} // namespace ui
