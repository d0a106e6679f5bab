#pragma once

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/gestures/ScreenEdgePanGestureRecognizer.h"

#include <memory>
#include <vector>

namespace ui {

class NavigationBar;
class NavigationControllerDelegate;

// A stack of controllers under one shared navigation bar; the top one is shown.
//
// The bar sits below the status bar (y 20, 44 tall). The top controller's view fills the
// controller's view when the bar is translucent or hidden, and starts below the bar when it is
// opaque. Pushes and pops slide horizontally over kTransitionDuration on the run loop's clock;
// viewWillDisappear / viewWillAppear run before, viewDidDisappear / viewDidAppear after, and only
// while this controller is on screen. The stack changes at once; a push or pop while a transition
// runs finishes the running one first, and the controller's view takes no touches while one runs.
// The top controller's hidesBottomBarWhenPushed hides the enclosing tab bar while it is on top. The
// interactive pop gesture (from the left edge) never begins on a stack of one or during a
// transition; it follows the finger and, on release past half the width or with a quick flick to
// the right, pops; otherwise it returns, and the stack stays. The delegate hears will-show when a
// controller's view is put in place and did-show when the transition ends; an interactive pop that
// returns shows the controller it started from again.
class NavigationController : public ViewController {
public:
    static constexpr double kTransitionDuration = 0.3;
    static constexpr double kBarHideShowDuration = 0.2;

    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);
    ~NavigationController() override;

    // Bottom first.
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
        return childViewControllers();
    }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                            bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // What a presentation from this controller shows, else the top controller.
    std::shared_ptr<ViewController> visibleViewController() const;

    // Ignored for null and for a controller already on the stack.
    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // Null on a stack of one.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    // The controllers taken off, bottom first.
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    // Pushes without animation.
    void addChildViewController(std::shared_ptr<ViewController> child) override;

    std::shared_ptr<NavigationBar> navigationBar() const { return bar_; }
    // A hidden bar sits above the screen and the top controller's view fills this controller's
    // view; animated, the bar slides up or down with the view's top over kBarHideShowDuration.
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<NavigationControllerDelegate>& delegate) {
        delegate_ = delegate;
    }
    std::shared_ptr<ScreenEdgePanGestureRecognizer> interactivePopGestureRecognizer() const;
    // Goes back as the swipe from the left edge would: pops the top controller, animated, when
    // the interactive pop gesture could begin now, a touch at the left edge reaches this stack and
    // the gesture's delegate lets it. Whether it popped.
    bool popAsSwipeBack();

    // Pops as the swipe back would.
    bool performEscape() override { return popAsSwipeBack(); }

protected:
    void loadView() override;
    void containerViewDidLoad() override;
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    void didRemoveChild(ViewController& child) override;

private:
    class PopGestureRecognizer;
    struct InteractivePop;
    enum class Direction { Forward, Back };

    Rect contentFrame() const;
    void layoutContent();
    void updateBarItems();
    void updateTabBar(const ViewController* top);
    // Ends a running push, pop or interactive pop at once.
    void finishStackTransition();
    // Shows `to` in place of `from` (either may be null).
    void transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to,
                    Direction direction, bool animated);
    void willShow(const std::shared_ptr<ViewController>& controller, bool animated);
    void didShow(const std::shared_ptr<ViewController>& controller, bool animated);
    bool canBeginInteractivePop() const;
    void handlePopGesture();
    void beginInteractivePop();
    void updateInteractivePop(double translation);
    void endInteractivePop(bool pop);

    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    std::shared_ptr<PopGestureRecognizer> popGesture_;
    std::unique_ptr<InteractivePop> interactive_;
    std::shared_ptr<ViewAnimation> stackTransition_;
    // Keeps touches off this controller's view while a transition moves the screens.
    std::shared_ptr<void> touchHold_;
    // The controller whose view is shown (the top, once transitions end).
    std::weak_ptr<ViewController> shown_;
    // Set while this controller changes its own stack, so that didRemoveChild keeps out.
    bool changingStack_ = false;
};

} // namespace ui
