#pragma once

#include "platform/ui/controllers/TabBarControllerDelegate.h"
#include "platform/ui/controllers/ViewController.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ui {

class NavigationController;
class TabBar;

// Shows one of its children at a time, chosen with the tab bar along the bottom.
//
// Children are tabs in the order they are added; the first is selected at the start. The
// selected child's view fills this controller's view, under the tab bar. A tap on a tab asks
// the delegate first; selecting in code does not. The tab bar hides while the selected child is
// a navigation controller whose top controller hides the bottom bar.
class TabBarController : public ViewController {
public:
    TabBarController();
    ~TabBarController() override;

    std::shared_ptr<TabBar> tabBar() const { return tabBar_; }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
        return childViewControllers();
    }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    // Appends the child as the next tab.
    void addChildViewController(std::shared_ptr<ViewController> child) override;

    std::size_t selectedIndex() const { return selectedIndex_; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(std::size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

protected:
    void loadView() override;
    void containerViewDidLoad() override;
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    void didRemoveChild(ViewController& child) override;

private:
    friend class NavigationController;
    friend class ViewController;

    void tabTapped(std::size_t index);
    // Puts the selected child's view in place of `previous`'s.
    void showSelected(const std::shared_ptr<ViewController>& previous);
    void layoutContent();
    void reloadTabBarItems();
    void updateTabBarHidden();
    // A navigation child's top controller changed to `top`.
    void navigationTopDidChange(const NavigationController& navigation, const ViewController* top);

    std::shared_ptr<TabBar> tabBar_;
    std::size_t selectedIndex_ = 0;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
    // The child whose view is shown.
    std::weak_ptr<ViewController> shown_;
    bool changingChildren_ = false;
};

} // namespace ui
