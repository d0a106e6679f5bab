/*
 * Keeps its children as tabs, mirrors their tab bar items into the tab bar, and swaps the selected
 * child's view into the container under the bar. selectedIndex_ picks the child; shown_ records
 * which child's view is actually in place. This lets showSelected replace that view and send
 * appearance calls only while this controller is on screen. Every change to the child list goes
 * through setViewControllers, addChildViewController or didRemoveChild, and each one reloads the
 * bar's items and reselects. The container's layout handler keeps the bar at the bottom and the
 * shown view at full size.
 */
#include "platform/ui/controllers/TabBarController.h"

#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/views/ContainerView.h"
#include "platform/ui/views/Screen.h"

#include <algorithm>

namespace ui {

// The bar exists from construction, so tabBar() and item changes work before the view loads.
TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

TabBarController::~TabBarController() = default;

void TabBarController::loadView() {
    auto view = std::make_shared<ContainerView>(Screen::main().bounds());
    // The layout handler and tap callback capture the controller weakly, so the view and bar it
    // owns do not keep it alive.
    auto weak = weakSelf<TabBarController>();
    view->setLayoutHandler([weak] {
        if (auto self = weak.lock()) {
            self->layoutContent();
        }
    });
    tabBar_->onTap_ = [weak](std::size_t index) {
        if (auto self = weak.lock()) {
            self->tabTapped(index);
        }
    };
    view->addSubview(tabBar_);
    setView(view);
    // Runs after setView, because layoutContent works only once viewIfLoaded returns the
    // container.
    layoutContent();
}

void TabBarController::containerViewDidLoad() {
    // If nothing is shown yet, the selected child is shown, with no previous view to remove.
    if (shown_.expired()) {
        showSelected(nullptr);
    }
}

std::vector<std::shared_ptr<ViewController>> TabBarController::childrenForAppearance() const {
    if (auto shown = shown_.lock()) {
        return {shown};
    }
    return {};
}

void TabBarController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers) {
    // Null entries, this controller itself and repeats are dropped; the first occurrence keeps its
    // place.
    std::vector<std::shared_ptr<ViewController>> unique;
    for (auto& controller : controllers) {
        if (controller && controller.get() != this &&
            std::find(unique.begin(), unique.end(), controller) == unique.end()) {
            unique.push_back(std::move(controller));
        }
    }
    // previous is held strongly, since shown_ is weak and the child may lose its other owners when
    // it is removed below.
    auto previous = shown_.lock();
    // While set, didRemoveChild returns at once, so these removals leave reselection to the steps
    // below.
    changingChildren_ = true;
    // The list is copied, because removing children changes childViewControllers while it is being
    // walked.
    auto old = childViewControllers();
    for (const auto& child : old) {
        child->removeFromParentViewController();
    }
    for (const auto& child : unique) {
        ViewController::addChildViewController(child);
    }
    changingChildren_ = false;
    // The index is kept when still in range, even if a different child now sits there. For
    // example, index 2 survives five new tabs but resets to 0 with two.
    if (selectedIndex_ >= childViewControllers().size()) {
        selectedIndex_ = 0;
    }
    reloadTabBarItems();
    // If the same controller ends up selected, showSelected leaves its view where it is.
    showSelected(previous);
}

void TabBarController::addChildViewController(std::shared_ptr<ViewController> child) {
    ViewController::addChildViewController(child);
    reloadTabBarItems();
    // Only when nothing is shown yet, for example on the first child, does adding a child change
    // the view.
    if (shown_.expired()) {
        showSelected(nullptr);
    }
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    const auto& children = childViewControllers();
    return selectedIndex_ < children.size() ? children[selectedIndex_] : nullptr;
}

void TabBarController::setSelectedIndex(std::size_t index) {
    if (index >= childViewControllers().size()) {
        return;
    }
    auto previous = shown_.lock();
    selectedIndex_ = index;
    // The index is already checked to be in range, so selectedViewController() is not null here.
    tabBar_->setSelectedItem(selectedViewController()->tabBarItem());
    showSelected(previous);
}

void TabBarController::setSelectedViewController(
    const std::shared_ptr<ViewController>& controller) {
    const auto& children = childViewControllers();
    auto it = std::find(children.begin(), children.end(), controller);
    if (it != children.end()) {
        setSelectedIndex(static_cast<std::size_t>(it - children.begin()));
    }
}

void TabBarController::tabTapped(std::size_t index) {
    if (index >= childViewControllers().size()) {
        return;
    }
    // The candidate is held strongly, so it stays alive while the delegate runs.
    auto candidate = childViewControllers()[index];
    if (auto delegate = delegate_.lock()) {
        if (!delegate->shouldSelectViewController(*this, *candidate)) {
            return;
        }
    }
    // The delegate may have changed the tabs while asked: the tap selects the tab it was made on,
    // and only while that is still the controller the delegate allowed.
    const auto& children = childViewControllers();
    if (index < children.size() && children[index] == candidate) {
        setSelectedIndex(index);
    }
}

void TabBarController::showSelected(const std::shared_ptr<ViewController>& previous) {
    // Before the view loads, only the index changes; containerViewDidLoad shows the child later.
    auto container = viewIfLoaded();
    if (!container) {
        return;
    }
    auto selected = selectedViewController();
    // Runs even when the selection is unchanged, so a new top controller still updates the bar.
    updateTabBarHidden();
    // When both are null the steps go on, so shown_ is cleared.
    if (selected == previous && selected) {
        return;
    }
    if (selected) {
        auto view = selected->view();
        view->setFrame(container->bounds());
        // The new view goes below the bar, so the bar stays on top while the new view fills the
        // bounds.
        container->insertSubviewBelow(view, *tabBar_);
    }
    shown_ = selected;
    // Appearance calls are unanimated and bracket the view swap: both begins, the removal, then
    // both ends.
    const bool onScreen = isAppeared();
    if (onScreen) {
        if (previous) {
            previous->beginAppearanceTransition(false, false);
        }
        if (selected) {
            selected->beginAppearanceTransition(true, false);
        }
    }
    if (previous) {
        auto previousView = previous->viewIfLoaded();
        // The previous view is removed only if it is still in this container, so a view moved
        // elsewhere is left alone.
        if (previousView && previousView->superview() == container) {
            previousView->removeFromSuperview();
        }
    }
    if (onScreen) {
        if (previous) {
            previous->endAppearanceTransition();
        }
        if (selected) {
            selected->endAppearanceTransition();
        }
    }
}

void TabBarController::didRemoveChild(ViewController& child) {
    if (changingChildren_) {
        return;
    }
    auto shown = shown_.lock();
    const auto& children = childViewControllers();
    auto it = std::find(children.begin(), children.end(), shown);
    // If the shown child remains, the index follows it. For example, with tabs A B C showing C,
    // removing A makes the index 1. Otherwise the index resets to 0 only when it is out of range.
    if (shown && shown.get() != &child && it != children.end()) {
        selectedIndex_ = static_cast<std::size_t>(it - children.begin());
    } else if (selectedIndex_ >= children.size()) {
        selectedIndex_ = 0;
    }
    reloadTabBarItems();
    // Only when the removed child was the shown one is the new selection shown, with the removed
    // child as previous so its view is taken out.
    if (shown.get() == &child) {
        showSelected(shown);
    }
}

void TabBarController::layoutContent() {
    auto container = viewIfLoaded();
    if (!container) {
        return;
    }
    Rect bounds = container->bounds();
    // The bar is 49 points at the bottom, while the shown view fills the whole bounds, including
    // the area behind the bar.
    tabBar_->setFrame({0, bounds.height() - TabBar::kHeight, bounds.width(), TabBar::kHeight});
    if (auto shown = shown_.lock()) {
        if (auto view = shown->viewIfLoaded()) {
            view->setFrame(bounds);
        }
    }
}

void TabBarController::reloadTabBarItems() {
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (const auto& child : childViewControllers()) {
        items.push_back(child->tabBarItem());
    }
    tabBar_->setItems(std::move(items));
    auto selected = selectedViewController();
    tabBar_->setSelectedItem(selected ? selected->tabBarItem() : nullptr);
}

void TabBarController::updateTabBarHidden() {
    auto selected = selectedViewController();
    const ViewController* top = nullptr;
    // Only a navigation controller as the selected child can hide the bar; for any other child the
    // cast yields null and the bar shows.
    if (auto* navigation = dynamic_cast<NavigationController*>(selected.get())) {
        top = navigation->topViewController().get();
    }
    tabBar_->setHidden(top && top->hidesBottomBarWhenPushed());
}

void TabBarController::navigationTopDidChange(const NavigationController& navigation,
                                              const ViewController* top) {
    // Reports from a navigation child that is not selected are ignored; updateTabBarHidden
    // re-checks when it is selected.
    if (selectedViewController().get() == &navigation) {
        tabBar_->setHidden(top && top->hidesBottomBarWhenPushed());
    }
}

} // namespace ui
