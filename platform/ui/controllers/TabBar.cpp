/*
 * Turns a list of tab bar items into equal-width buttons and passes a tap on any of them, by
 * index, to the callback the controller sets. Setting items throws away and rebuilds every button,
 * while selection and tint changes are pushed to the buttons already made.
 */
#include "platform/ui/controllers/TabBar.h"

#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/views/Screen.h"

#include <algorithm>

namespace ui {

TabBar::TabBar() {
    Rect screen = Screen::main().bounds();
    setFrame({0, screen.height() - kHeight, screen.width(), kHeight});
    setBackgroundColor(Color::grey(247));
    setClipsToBounds(true);
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
    // Null items are dropped first, so a button's index matches the item's position in items_.
    std::erase(items, nullptr);
    for (const auto& button : buttons_) {
        button->removeFromSuperview();
    }
    buttons_.clear();
    items_ = std::move(items);
    // A selected item that is not among the new items is cleared, so no button comes up selected
    // for it.
    if (std::find(items_.begin(), items_.end(), selectedItem_) == items_.end()) {
        selectedItem_ = nullptr;
    }
    // shared_from_this needs the bar to be owned by a shared_ptr already. Buttons hold the bar
    // only weakly, so their targets do not keep it alive.
    std::weak_ptr<TabBar> weakSelf = std::static_pointer_cast<TabBar>(shared_from_this());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = TabBarButton::create(items_[i]);
        button->setTintColors(tintColor_, kUnselectedTint);
        button->setSelected(items_[i] == selectedItem_);
        button->addTarget(
            [weakSelf, i](Control&) {
                auto bar = weakSelf.lock();
                if (bar && bar->onTap_) {
                    // The callback is copied before the call, so it stays alive even if the tap
                    // replaces onTap_.
                    auto tap = bar->onTap_;
                    tap(i);
                }
            },
            ControlEventTouchUpInside);
        // Under whatever screens have added to the bar.
        insertSubview(button, i);
        buttons_.push_back(button);
    }
    layoutSubviews();
}

void TabBar::setSelectedItem(const std::shared_ptr<TabBarItem>& item) {
    selectedItem_ = item;
    for (const auto& button : buttons_) {
        button->setSelected(button->item() == item);
    }
}

void TabBar::setTintColor(Color color) {
    tintColor_ = color;
    for (const auto& button : buttons_) {
        button->setTintColors(tintColor_, kUnselectedTint);
    }
}

void TabBar::layoutSubviews() {
    // With no buttons there is nothing to lay out, and this also avoids dividing by zero.
    if (buttons_.empty()) {
        return;
    }
    const Rect bounds = this->bounds();
    // For example, 320 points and 4 buttons give 80-point buttons at x 0, 80, 160 and 240, each as
    // tall as the bar.
    const double width = bounds.width() / static_cast<double>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setFrame({width * static_cast<double>(i), 0, width, bounds.height()});
    }
}

void TabBar::boundsSizeDidChange() {
    layoutSubviews();
}

} // namespace ui
