/*
 * Holds the title, title view and left and right bar items that a navigation bar shows for one
 * controller. Each setter stores its value and then calls changed, which tells the bar currently
 * showing the item, if that bar still exists, so the bar can update.
 */
#include "platform/ui/controllers/NavigationItem.h"

#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/controllers/NavigationBar.h"

namespace ui {

namespace {

// Null entries are removed, so the first-item getters return null only for an empty list, and
// setting a single null item clears that side.
NavigationItem::Items withoutNulls(NavigationItem::Items items) {
    std::erase(items, nullptr);
    return items;
}

} // namespace

void NavigationItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    titleView_ = std::move(view);
    changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
    return left_.empty() ? nullptr : left_.front();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    setLeftBarButtonItems({std::move(item)});
}

void NavigationItem::setLeftBarButtonItems(Items items) {
    left_ = withoutNulls(std::move(items));
    changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
    return right_.empty() ? nullptr : right_.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    setRightBarButtonItems({std::move(item)});
}

void NavigationItem::setRightBarButtonItems(Items items) {
    right_ = withoutNulls(std::move(items));
    changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
    hidesBackButton_ = hides;
    changed();
}

void NavigationItem::changed() {
    if (auto bar = bar_.lock()) {
        bar->itemDidChange(*this);
    }
}

} // namespace ui
