#pragma once

#include "platform/ui/views/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class BarButtonItem;
class NavigationBar;

// What a navigation bar shows for one controller: title or title view, left and right items.
class NavigationItem {
public:
    using Items = std::vector<std::shared_ptr<BarButtonItem>>;

    NavigationItem() = default;
    explicit NavigationItem(std::string title) : title_(std::move(title)) {}
    NavigationItem(const NavigationItem&) = delete;
    NavigationItem& operator=(const NavigationItem&) = delete;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // Shown in place of the title when set.
    std::shared_ptr<View> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);

    // The first of the left items, or null. Left items replace the back button.
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    // Left to right.
    const Items& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(Items items);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    // Right to left: the first is at the right edge.
    const Items& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(Items items);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

private:
    friend class NavigationBar;
    void changed();

    std::string title_;
    std::shared_ptr<View> titleView_;
    Items left_;
    Items right_;
    bool hidesBackButton_ = false;
    // The bar showing this item, told of every change.
    std::weak_ptr<NavigationBar> bar_;
};

} // namespace ui
