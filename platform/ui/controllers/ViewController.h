#pragma once

#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class ViewAnimation;

enum class ModalPresentationStyle {
    FullScreen,
    OverFullScreen,
    CurrentContext,
    OverCurrentContext
};

// Manages one screen: its view (loaded on first access), its place among parent and child
// controllers, its appearance and the screens it presents. Held by shared_ptr.
//
// Presentation: a full-screen style is presented from the top-most ancestor, a current-context
// style from the nearest ancestor that defines the presentation context (else the top-most);
// that controller becomes the presenting one, and its view must be in a window (else nothing
// happens). Full-screen styles add the presented view to the window above everything; current-
// context styles put it just above the context's view, at its frame. Animated, it slides up from
// the bottom over kPresentationDuration on the run loop's clock, and the completion runs at the
// end. FullScreen and CurrentContext then hide what they cover (the covered controller
// disappears); the Over... styles leave it visible beneath. A controller that already presents,
// or whose presenting controller does, refuses another presentation: nothing happens and the
// completion does not run. A present or dismiss while a transition of the same presenter runs
// finishes the running one first; while one runs, the presenter's and the presented view take no
// touches. Without animation everything, the completion too, happens at once.
class ViewController : public foundation::SharedObject<ViewController> {
public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view: on first access runs loadView, then viewDidLoad once.
    std::shared_ptr<View> view();
    void setView(std::shared_ptr<View> view);
    bool isViewLoaded() const { return view_ != nullptr; }
    std::shared_ptr<View> viewIfLoaded() const { return view_; }

    // Creates the view; the default is a plain view of the main screen's size.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

    // Containers call these around showing or hiding a child; the calls reach the visible
    // descendants too, and a repeated call in the same direction is ignored.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    // On screen (between viewDidAppear and viewWillDisappear).
    bool isAppeared() const { return appearance_ == Appearance::Appeared; }

    // The title; setting it also sets the navigation item's title.
    const std::string& title() const { return title_; }
    virtual void setTitle(std::string title);
    // Created on first access.
    std::shared_ptr<NavigationItem> navigationItem();
    std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);

    // The nearest ancestors of these kinds, or null.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    std::shared_ptr<ViewController> parentViewController() const;
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
        return children_;
    }
    // Adds a child (removing it from a previous parent); its view is the caller's to place.
    virtual void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();

    // Hides the enclosing tab bar while this controller is the top of a navigation stack.
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    bool definesPresentationContext() const { return definesPresentationContext_; }
    void setDefinesPresentationContext(bool defines) { definesPresentationContext_ = defines; }
    ModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) {
        modalPresentationStyle_ = style;
    }
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) {
        adjustsScrollViewInsets_ = adjusts;
    }

    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller (or an ancestor) presents, with everything above it; on a
    // presented controller (or a descendant of one), dismisses that one.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    // What this controller itself presents, or null.
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    // The controller that presents this one or its nearest presented ancestor, or null.
    std::shared_ptr<ViewController> presentingViewController() const;

    // Goes back as the screen's own back, cancel or close control does, for the keys a desktop
    // goes back with; whether it did. By default a controller has no way back of its own.
    virtual bool performEscape() { return false; }
    // Asks the controller shown on top, then each of its parents in turn, to escape until one
    // does; whether one did. The one on top is the last on the way from `root` through presented
    // controllers, selected tabs and stack tops. A modal view shown in the view of the controller
    // presented last is over all of them: it alone is asked.
    static bool escapeTopmost(std::shared_ptr<ViewController> root);

    // The subscriptions this controller made; they end when it is destroyed.
    foundation::Disposables& disposables() { return disposables_; }

    // Seconds a present or dismiss takes when animated.
    static constexpr double kPresentationDuration = 0.35;

protected:
    // Called after viewDidLoad, for containers to place their visible children's views.
    virtual void containerViewDidLoad() {}
    // The children that appear and disappear with this controller: by default, those whose
    // views are inside this controller's view.
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const;
    // Runs when the controller leaves its parent.
    virtual void didRemoveChild(ViewController& /*child*/) {}

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    ViewController* topmostAncestor();
    ViewController* presentationContext(ModalPresentationStyle style);
    void finishTransition();
    void dismissPresented(bool animated, std::function<void()> completion);

    std::shared_ptr<View> view_;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    // The parent owns this controller and clears the pointer when the two part, so it never
    // dangles.
    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    bool hidesBottomBarWhenPushed_ = false;
    bool definesPresentationContext_ = false;
    bool adjustsScrollViewInsets_ = true;
    ModalPresentationStyle modalPresentationStyle_ = ModalPresentationStyle::FullScreen;

    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    // Whether this controller's presentation covers its presenter, and the views it hid;
    // shown again when it is dismissed.
    bool coversPresenter_ = false;
    std::vector<std::weak_ptr<View>> coveredViews_;
    // The present or dismiss transition running on this presenter.
    std::shared_ptr<ViewAnimation> transition_;
    // Keep touches off the presenter's and the presented view while transition_ runs.
    std::vector<std::shared_ptr<void>> touchHolds_;
    foundation::Disposables disposables_;
};

} // namespace ui
