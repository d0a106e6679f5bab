/*
 * Manages a stack of child view controllers, bottom first; the bar shows their navigation items,
 * and only the top controller's view (shown_) stays in the container. The stack operations edit
 * the child list with changingStack_ set, so didRemoveChild ignores those removals. They then call
 * transition, which inserts the new view, refreshes the bar and tab bar, brackets the appearance
 * callbacks, and slides the views when it can. A left-edge pan drives an interactive pop through
 * beginInteractivePop, updateInteractivePop and endInteractivePop. Every stack change first calls
 * finishStackTransition, so at most one slide or interactive pop is ever running.
 */
#include "platform/ui/controllers/NavigationController.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationControllerDelegate.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/gestures/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/views/ContainerView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <algorithm>

namespace ui {

namespace {

// How far the view beneath sits to the left, as a share of the width.
constexpr double kParallax = 0.3;
// A release faster than this (points per second, to the right) pops whatever the distance.
constexpr double kFlickVelocity = 500;
// Where, from the left edge, a back swipe's finger comes down.
constexpr double kEdgeTouchInset = 1;

bool contains(const std::vector<std::shared_ptr<ViewController>>& list, const ViewController* c) {
    // Matches by identity, not by value.
    return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.get() == c; });
}

} // namespace

// The edge pan, refused by the navigation controller where no pop is possible.
class NavigationController::PopGestureRecognizer : public ScreenEdgePanGestureRecognizer {
public:
    std::function<bool()> allowed;

protected:
    bool canBeginWithTranslation(Point start, Point translation) const override {
        // allowed stays empty until loadView sets it, so the pan cannot begin before the view
        // exists.
        return allowed && allowed() &&
               ScreenEdgePanGestureRecognizer::canBeginWithTranslation(start, translation);
    }
};

struct NavigationController::InteractivePop {
    std::shared_ptr<ViewController> from;
    std::shared_ptr<ViewController> to;
    // Records whether appearance callbacks were begun, so the end of the pop closes exactly those.
    bool onScreen = false;
};

NavigationController::NavigationController()
    : bar_(NavigationBar::create()), popGesture_(std::make_shared<PopGestureRecognizer>()) {
    popGesture_->setEdges(RectEdgeLeft);
}

NavigationController::NavigationController(std::shared_ptr<ViewController> root)
    : NavigationController() {
    if (root) {
        // The base add is used here because no view exists yet for a transition; the bar items are
        // refreshed just below.
        changingStack_ = true;
        ViewController::addChildViewController(std::move(root));
        changingStack_ = false;
    }
    updateBarItems();
}

NavigationController::~NavigationController() = default;

std::shared_ptr<ScreenEdgePanGestureRecognizer>
NavigationController::interactivePopGestureRecognizer() const {
    return popGesture_;
}

bool NavigationController::popAsSwipeBack() {
    if (!canBeginInteractivePop()) {
        return false;
    }
    // A finger at the left edge must reach this stack, not a view over it such as an alert.
    auto view = viewIfLoaded();
    // canBeginInteractivePop has already checked that the view and its window exist.
    Window* window = view->window();
    auto touched = window->hitTest(
        view->convertPointToView({kEdgeTouchInset, view->bounds().height() / 2}, nullptr));
    if (!touched || !touched->isDescendantOfView(*view)) {
        return false;
    }
    // The gesture's delegate may veto, just as it could for a real pan.
    if (auto delegate = popGesture_->delegate();
        delegate && !delegate->gestureRecognizerShouldBegin(*popGesture_)) {
        return false;
    }
    // This runs the ordinary animated pop, not the interactive one.
    popViewControllerAnimated(true);
    return true;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    const auto& stack = viewControllers();
    return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    // A presented controller takes priority over the top of the stack.
    if (auto presented = presentedViewController()) {
        return presented;
    }
    return topViewController();
}

void NavigationController::loadView() {
    auto view = std::make_shared<ContainerView>(Screen::main().bounds());
    auto weak = weakSelf<NavigationController>();
    view->setLayoutHandler([weak] {
        if (auto self = weak.lock()) {
            self->layoutContent();
        }
    });
    // The back action, the gesture check and the gesture target all hold the controller weakly,
    // because the controller owns the bar and the recognizer.
    bar_->backAction_ = [weak] {
        if (auto self = weak.lock()) {
            self->popViewControllerAnimated(true);
        }
    };
    popGesture_->allowed = [weak] {
        auto self = weak.lock();
        return self && self->canBeginInteractivePop();
    };
    popGesture_->addTarget([weak](GestureRecognizer&) {
        if (auto self = weak.lock()) {
            self->handlePopGesture();
        }
    });
    view->addSubview(bar_);
    view->addGestureRecognizer(popGesture_);
    setView(view);
    layoutContent();
}

void NavigationController::containerViewDidLoad() {
    if (auto top = topViewController()) {
        // A top controller pushed before the view loaded gets its view now, without animation.
        transition(nullptr, top, Direction::Forward, false);
    }
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const {
    // Appearance calls are forwarded only to the child whose view is currently shown.
    if (auto shown = shown_.lock()) {
        return {shown};
    }
    return {};
}

Rect NavigationController::contentFrame() const {
    auto view = viewIfLoaded();
    Rect bounds = view ? view->bounds() : Screen::main().bounds();
    // Content fills the whole view when the bar is hidden or translucent; otherwise it starts
    // below the status bar and the bar at 64 pt, so a 480 pt view gives y 64 and height 416.
    if (barHidden_ || bar_->isHidden() || bar_->isTranslucent()) {
        return {0, 0, bounds.width(), bounds.height()};
    }
    const double top = NavigationBar::kStatusBarHeight + NavigationBar::kHeight;
    return {0, top, bounds.width(), std::max(0.0, bounds.height() - top)};
}

void NavigationController::layoutContent() {
    auto view = viewIfLoaded();
    if (!view) {
        return;
    }
    // A hidden bar is moved up off the view to -44 rather than only hidden, so an animated hide
    // slides it out.
    double barTop = barHidden_ ? -NavigationBar::kHeight : NavigationBar::kStatusBarHeight;
    bar_->setFrame({0, barTop, view->bounds().width(), NavigationBar::kHeight});
    // The shown view is not resized during a slide or an interactive pop, because those animate
    // its frame.
    const bool moving = interactive_ || (stackTransition_ && stackTransition_->isRunning());
    if (auto shown = shown_.lock(); shown && !moving) {
        if (auto shownView = shown->viewIfLoaded()) {
            shownView->setFrame(contentFrame());
        }
    }
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (hidden == barHidden_) {
        return;
    }
    barHidden_ = hidden;
    // A bar being shown is unhidden at once so it can slide in; a bar being hidden stays visible
    // until the animation ends.
    if (!hidden) {
        bar_->setHidden(false);
    }
    auto view = viewIfLoaded();
    // Without a window there is nothing to animate, so the change is applied immediately.
    if (!animated || !view || !view->window()) {
        bar_->setHidden(hidden);
        layoutContent();
        return;
    }
    auto weak = weakSelf<NavigationController>();
    animate(
        kBarHideShowDuration, [this] { layoutContent(); },
        [weak](bool) {
            // The bar is hidden only if no later call has shown it again.
            if (auto self = weak.lock(); self && self->barHidden_) {
                self->bar_->setHidden(true);
            }
        });
}

void NavigationController::willShow(const std::shared_ptr<ViewController>& controller,
                                    bool animated) {
    if (auto d = delegate(); d && controller) {
        d->willShowViewController(*this, *controller, animated);
    }
}

void NavigationController::didShow(const std::shared_ptr<ViewController>& controller,
                                   bool animated) {
    if (auto d = delegate(); d && controller) {
        d->didShowViewController(*this, *controller, animated);
    }
}

void NavigationController::updateBarItems() {
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (const auto& controller : viewControllers()) {
        items.push_back(controller->navigationItem());
    }
    bar_->setItems(std::move(items));
}

void NavigationController::updateTabBar(const ViewController* top) {
    if (auto tabs = tabBarController()) {
        tabs->navigationTopDidChange(*this, top);
    }
}

void NavigationController::finishStackTransition() {
    // An interactive pop is cancelled rather than completed, then any running animation jumps to
    // its end.
    if (interactive_) {
        endInteractivePop(false);
    }
    if (stackTransition_) {
        // A copy keeps the animation alive while its finish callback resets stackTransition_.
        auto running = stackTransition_;
        running->finish();
    }
}

void NavigationController::addChildViewController(std::shared_ptr<ViewController> child) {
    // Adding a child through the generic path pushes it without animation.
    pushViewController(std::move(child), false);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller,
                                              bool animated) {
    // Null, this controller and any controller already in the stack are ignored.
    if (!controller || controller.get() == this || contains(viewControllers(), controller.get())) {
        return;
    }
    finishStackTransition();
    auto from = topViewController();
    changingStack_ = true;
    ViewController::addChildViewController(controller);
    changingStack_ = false;
    // The base add may not have taken the controller, in which case nothing else happens.
    if (!contains(viewControllers(), controller.get())) {
        return;
    }
    if (isViewLoaded()) {
        transition(from, controller, Direction::Forward, animated);
    } else {
        // Without a view only the bar items change; containerViewDidLoad shows the top once the
        // view loads.
        updateBarItems();
    }
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    finishStackTransition();
    // stack refers to the live child list, so from and to are copied before the removal changes
    // it.
    const auto& stack = viewControllers();
    if (stack.size() < 2) {
        return nullptr;
    }
    auto from = stack.back();
    auto to = stack[stack.size() - 2];
    changingStack_ = true;
    from->removeFromParentViewController();
    changingStack_ = false;
    if (isViewLoaded()) {
        transition(from, to, Direction::Back, animated);
    } else {
        updateBarItems();
    }
    return from;
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToRootViewControllerAnimated(bool animated) {
    finishStackTransition();
    const auto& stack = viewControllers();
    if (stack.size() < 2) {
        return {};
    }
    // The popped controllers are copied in bottom-up order before removal, and the list is
    // returned in that order.
    std::vector<std::shared_ptr<ViewController>> popped(stack.begin() + 1, stack.end());
    auto root = stack.front();
    changingStack_ = true;
    for (const auto& controller : popped) {
        controller->removeFromParentViewController();
    }
    changingStack_ = false;
    if (isViewLoaded()) {
        // The slide goes straight from the old top to the root; the middle controllers' views were
        // never in the container.
        transition(popped.back(), root, Direction::Back, animated);
    } else {
        updateBarItems();
    }
    return popped;
}

void NavigationController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
    finishStackTransition();
    std::vector<std::shared_ptr<ViewController>> stack;
    for (auto& controller : controllers) {
        // Null entries, this controller and repeats are skipped, and the first copy is kept: [A,
        // B, A] becomes [A, B].
        if (controller && controller.get() != this && !contains(stack, controller.get())) {
            stack.push_back(std::move(controller));
        }
    }
    // The old list is copied because removing children changes viewControllers().
    auto previous = viewControllers();
    auto from = shown_.lock();
    changingStack_ = true;
    // Every child is removed and the new list re-added, so controllers kept in both lists end up
    // in the new order.
    for (const auto& controller : previous) {
        controller->removeFromParentViewController();
    }
    for (const auto& controller : stack) {
        ViewController::addChildViewController(controller);
    }
    changingStack_ = false;
    auto to = topViewController();
    if (!isViewLoaded()) {
        updateBarItems();
    } else if (to != from) {
        // The slide goes back if the new top was already in the stack, as when [A, B, C] becomes
        // [A, B]; otherwise it goes forward.
        bool known = to && contains(previous, to.get());
        transition(from, to, known ? Direction::Back : Direction::Forward, animated);
    } else {
        // The same top is still shown, so only the bar and the tab bar are refreshed.
        updateBarItems();
        updateTabBar(to.get());
    }
}

void NavigationController::didRemoveChild(ViewController& child) {
    if (changingStack_) {
        return;
    }
    finishStackTransition();
    // A child removed from outside while its view is shown is replaced at once by the new top,
    // without animation.
    if (shown_.lock().get() == &child) {
        transition(child.weak_from_this().lock(), topViewController(), Direction::Back, false);
    } else {
        updateBarItems();
    }
}

void NavigationController::transition(std::shared_ptr<ViewController> from,
                                      std::shared_ptr<ViewController> to, Direction direction,
                                      bool animated) {
    auto container = viewIfLoaded();
    if (!container) {
        return;
    }
    const Rect frame = contentFrame();
    std::shared_ptr<View> toView = to ? to->view() : nullptr;
    std::shared_ptr<View> fromView = from ? from->viewIfLoaded() : nullptr;
    // A from view that is no longer in the container is treated as absent, so it is neither slid
    // nor removed.
    if (fromView && fromView->superview() != container) {
        fromView = nullptr;
    }
    shown_ = to;
    const bool onScreen = isAppeared();
    // The views slide only if the change is animated, the container has appeared, and both views
    // exist.
    const bool slides = animated && onScreen && fromView && toView;
    willShow(to, slides);
    if (toView) {
        toView->setFrame(frame);
        // Going back, the new view goes under the old one so the old view slides off over it;
        // otherwise it goes just under the bar so the bar stays on top.
        if (direction == Direction::Back && fromView) {
            container->insertSubviewBelow(toView, *fromView);
        } else {
            container->insertSubviewBelow(toView, *bar_);
        }
    }
    updateBarItems();
    updateTabBar(to.get());

    if (onScreen) {
        if (from) {
            from->beginAppearanceTransition(false, animated);
        }
        if (to) {
            to->beginAppearanceTransition(true, animated);
        }
    }
    auto weak = weakSelf<NavigationController>();
    // finish runs on both the immediate path and the animated path; it captures everything it
    // needs, so it still closes the appearance calls if the controller is gone.
    auto finish = [weak, from, to, fromView, toView, onScreen, slides](bool) {
        if (fromView && fromView != toView) {
            fromView->removeFromSuperview();
            Rect f = fromView->frame();
            // The old view's x is reset to 0 so the slide's offset does not remain if the view is
            // shown again.
            fromView->setFrame({0, f.y(), f.width(), f.height()});
        }
        if (onScreen) {
            if (from) {
                from->endAppearanceTransition();
            }
            if (to) {
                to->endAppearanceTransition();
            }
        }
        if (auto self = weak.lock()) {
            self->stackTransition_.reset();
            self->touchHold_.reset();
            self->layoutContent();
            self->didShow(to, slides);
        }
    };
    if (!slides) {
        finish(true);
        return;
    }
    // Touches are held during the slide and released when finish resets touchHold_.
    touchHold_ = container->holdTouches();
    const double width = frame.width();
    const Rect fromFrame = fromView->frame();
    // Going forward with a 320 pt width, the new view enters from x 320 while the old one moves to
    // -96.
    if (direction == Direction::Forward) {
        toView->setFrame(frame.offsetBy(width, 0));
        stackTransition_ = animate(
            kTransitionDuration,
            [=] {
                toView->setFrame(frame);
                fromView->setFrame(fromFrame.offsetBy(-width * kParallax, 0));
            },
            finish);
    } else {
        // Going back, the new view starts at -96 and the old view slides out to +320.
        toView->setFrame(frame.offsetBy(-width * kParallax, 0));
        stackTransition_ = animate(
            kTransitionDuration,
            [=] {
                toView->setFrame(frame);
                fromView->setFrame(fromFrame.offsetBy(width, 0));
            },
            finish);
    }
}

bool NavigationController::canBeginInteractivePop() const {
    auto view = viewIfLoaded();
    return viewControllers().size() > 1 && !interactive_ &&
           !(stackTransition_ && stackTransition_->isRunning()) && view && view->window();
}

void NavigationController::handlePopGesture() {
    auto view = viewIfLoaded();
    switch (popGesture_->state()) {
    case GestureState::Began:
        beginInteractivePop();
        break;
    case GestureState::Changed:
        updateInteractivePop(popGesture_->translationInView(view.get()).x);
        break;
    case GestureState::Ended: {
        const double translation = popGesture_->translationInView(view.get()).x;
        const double velocity = popGesture_->velocityInView(view.get()).x;
        const double width = view ? view->bounds().width() : 0;
        // The pop is committed on a rightward flick faster than 500, or when released past half
        // the width without a leftward flick faster than 500. With a 320 pt width, x 200 at -100
        // pops, x 200 at -600 cancels, and x 40 at 700 pops.
        endInteractivePop(velocity > kFlickVelocity ||
                          (translation > width / 2 && velocity > -kFlickVelocity));
        break;
    }
    case GestureState::Cancelled:
    case GestureState::Failed:
        endInteractivePop(false);
        break;
    case GestureState::Possible:
        break;
    }
}

void NavigationController::beginInteractivePop() {
    if (!canBeginInteractivePop()) {
        return;
    }
    const auto& stack = viewControllers();
    auto from = stack.back();
    auto to = stack[stack.size() - 2];
    auto container = view();
    auto fromView = from->view();
    auto toView = to->view();
    const Rect frame = contentFrame();
    // The destination starts at the parallax offset, under the view being popped.
    toView->setFrame(frame.offsetBy(-frame.width() * kParallax, 0));
    container->insertSubviewBelow(toView, *fromView);
    // The tab bar and the delegate are told about the destination early; a cancel points the tab
    // bar back at the old top.
    updateTabBar(to.get());
    willShow(to, true);
    const bool onScreen = isAppeared();
    if (onScreen) {
        from->beginAppearanceTransition(false, true);
        to->beginAppearanceTransition(true, true);
    }
    interactive_ = std::make_unique<InteractivePop>(InteractivePop{from, to, onScreen});
}

void NavigationController::updateInteractivePop(double translation) {
    if (!interactive_) {
        return;
    }
    const Rect frame = contentFrame();
    const double width = frame.width();
    // Translation is clamped to [0, width]. At x 160 of 320, the from view sits at 160 and the to
    // view at -48.
    const double x = std::clamp(translation, 0.0, width);
    interactive_->from->view()->setFrame(frame.offsetBy(x, 0));
    interactive_->to->view()->setFrame(frame.offsetBy(-width * kParallax * (1 - x / width), 0));
}

void NavigationController::endInteractivePop(bool pop) {
    if (!interactive_) {
        return;
    }
    // The state is taken out and cleared first, so a nested finishStackTransition cannot end this
    // pop a second time.
    InteractivePop state = std::move(*interactive_);
    interactive_.reset();
    auto fromView = state.from->view();
    auto toView = state.to->view();
    const Rect frame = contentFrame();
    const double width = frame.width();
    // Progress is how far the from view has moved: 80 of 320 gives 0.25.
    const double progress = width > 0 ? std::clamp(fromView->frame().x() / width, 0.0, 1.0) : 1;
    if (pop) {
        // A committed pop changes the stack now, before the settling animation runs.
        changingStack_ = true;
        state.from->removeFromParentViewController();
        changingStack_ = false;
        shown_ = state.to;
        updateBarItems();
    } else {
        updateTabBar(state.from.get());
        if (state.onScreen) {
            // On a cancel the begun appearance calls are reversed, so the from view reappears and
            // the to view disappears.
            state.to->beginAppearanceTransition(false, true);
            state.from->beginAppearanceTransition(true, true);
        }
    }
    auto weak = weakSelf<NavigationController>();
    auto finish = [weak, state, fromView, toView, frame, pop](bool) {
        // Whichever view ends up off screen is removed and reset to the content frame.
        auto& gone = pop ? fromView : toView;
        gone->removeFromSuperview();
        gone->setFrame(frame);
        if (state.onScreen) {
            state.from->endAppearanceTransition();
            state.to->endAppearanceTransition();
        }
        if (auto self = weak.lock()) {
            self->stackTransition_.reset();
            self->touchHold_.reset();
            self->layoutContent();
            self->didShow(pop ? state.to : state.from, true);
        }
    };
    touchHold_ = view()->holdTouches();
    stackTransition_ = animate(
        kTransitionDuration * (pop ? 1 - progress : progress),
        [=] {
            if (pop) {
                fromView->setFrame(frame.offsetBy(width, 0));
                toView->setFrame(frame);
            } else {
                fromView->setFrame(frame);
                toView->setFrame(frame.offsetBy(-width * kParallax, 0));
            }
        },
        finish);
}

} // namespace ui
