#pragma once

#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class TabBarButton;
class TabBarItem;

// The bar at the bottom of a tab bar controller: one button per item at equal widths, below any
// views that screens add to it.
class TabBar : public View {
public:
    static constexpr double kHeight = 49;

    // A bar at the bottom of the main screen, clipped to its bounds, light grey.
    TabBar();
    std::string className() const override { return "TabBar"; }

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    std::shared_ptr<TabBarItem> selectedItem() const { return selectedItem_; }
    void setSelectedItem(const std::shared_ptr<TabBarItem>& item);
    // Colour of the selected item's template image and default title colour.
    Color tintColor() const { return tintColor_; }
    void setTintColor(Color color);
    // One per item, in order.
    const std::vector<std::shared_ptr<TabBarButton>>& buttons() const { return buttons_; }

    void layoutSubviews() override;

    static constexpr Color kUnselectedTint = Color::grey(146);

protected:
    void boundsSizeDidChange() override;

private:
    friend class TabBarController;

    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::shared_ptr<TabBarItem> selectedItem_;
    std::vector<std::shared_ptr<TabBarButton>> buttons_;
    Color tintColor_ = Color::rgb(0, 122, 255);
    // Set by the tab bar controller: a tap on the item at this index.
    std::function<void(std::size_t)> onTap_;
};

} // namespace ui
