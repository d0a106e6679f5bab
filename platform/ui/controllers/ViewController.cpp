/*
 * Implements the controller's lazily loaded view, its tree of parent and child controllers, its
 * appearance state machine, and modal presentation and dismissal. Containers drive
 * beginAppearanceTransition and endAppearanceTransition, which pass each step down to the children
 * shown with them. presentViewController chooses a context controller, links it and the presented
 * controller through presented_ and presenting_, then places the view. It starts appearance
 * transitions and runs a done closure at once or when the slide animation ends. dismissPresented
 * undoes this in reverse order. Both call finishTransition first, so a running transition of the
 * same presenter is asked to finish before another starts.
 */
#include "platform/ui/controllers/ViewController.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/views/ModalView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <algorithm>

namespace ui {

namespace {

// The controller shown over this one: what it presents, else its stack's top or its selected
// tab; null when none is.
std::shared_ptr<ViewController> shownOver(const std::shared_ptr<ViewController>& controller) {
    // A presentation takes precedence over containment: a navigation controller that presents
    // something yields the presented controller, not its stack's top.
    if (auto presented = controller->presentedViewController()) {
        return presented;
    }
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(controller)) {
        return nav->topViewController();
    }
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(controller)) {
        return tabs->selectedViewController();
    }
    return nullptr;
}

// The modal view shown uppermost in the view's tree, or null: later subviews lie over earlier
// ones.
ModalView* topModalView(const View& view) {
    const auto& subviews = view.subviews();
    // Walks back to front and depth first, so a modal view in a later subtree wins over one in an
    // earlier sibling; a hidden view's whole subtree is skipped, modal views inside it included.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if ((*it)->isHidden()) {
            continue;
        }
        if (auto modal = dynamic_cast<ModalView*>(it->get())) {
            return modal;
        }
        if (auto modal = topModalView(**it)) {
            return modal;
        }
    }
    return nullptr;
}

// The styles that hide what lies beneath once shown; the Over styles leave it visible.
bool coversPresenter(ModalPresentationStyle style) {
    return style == ModalPresentationStyle::FullScreen ||
           style == ModalPresentationStyle::CurrentContext;
}

// These styles go into the window and ignore definesPresentationContext.
bool isFullScreen(ModalPresentationStyle style) {
    return style == ModalPresentationStyle::FullScreen ||
           style == ModalPresentationStyle::OverFullScreen;
}

} // namespace

ViewController::ViewController() = default;

// A child may outlive this controller if it is held elsewhere, so its raw back-pointer is cleared
// here.
ViewController::~ViewController() {
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
}

// The load steps run whenever view_ is null on access, so setting a null view and reading it again
// repeats loadView, viewDidLoad and containerViewDidLoad.
std::shared_ptr<View> ViewController::view() {
    if (!view_) {
        loadView();
        // An overriding loadView may leave the view unset; a plain screen-sized view is used
        // instead.
        if (!view_) {
            setView(std::make_shared<View>(Screen::main().bounds()));
        }
        viewDidLoad();
        containerViewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    // The old view's back-pointer is cleared first, so it no longer names this controller once it
    // is replaced.
    if (view_) {
        view_->setViewController({});
    }
    view_ = std::move(view);
    if (view_) {
        view_->setViewController(weak_from_this());
    }
}

void ViewController::loadView() {
    setView(std::make_shared<View>(Screen::main().bounds()));
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // Appearing while already Appearing or Appeared does nothing, but a call from Disappearing
        // reverses the transition. The animated flag is stored for the later did-callback.
        if (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing) {
            return;
        }
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing) {
            return;
        }
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Children are told after this controller's own will-callback, and only those that
    // childrenForAppearance returns.
    for (const auto& child : childrenForAppearance()) {
        child->beginAppearanceTransition(appearing, animated);
    }
}

void ViewController::endAppearanceTransition() {
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    }
    // The copy keeps the loop valid if a callback adds or removes children. Every child still in
    // mid-transition is ended, including one its own container started.
    auto children = children_;
    for (const auto& child : children) {
        if (child->appearance_ == Appearance::Appearing ||
            child->appearance_ == Appearance::Disappearing) {
            child->endAppearanceTransition();
        }
    }
}

std::vector<std::shared_ptr<ViewController>> ViewController::childrenForAppearance() const {
    std::vector<std::shared_ptr<ViewController>> visible;
    // With no view loaded, no child can lie inside it; a child whose view is not loaded is left
    // out as well.
    if (!view_) {
        return visible;
    }
    for (const auto& child : children_) {
        auto childView = child->viewIfLoaded();
        if (childView && childView->isDescendantOfView(*view_)) {
            visible.push_back(child);
        }
    }
    return visible;
}

void ViewController::setTitle(std::string title) {
    title_ = std::move(title);
    // Setting a title always creates the navigation item.
    navigationItem()->setTitle(title_);
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    if (!navigationItem_) {
        // The item starts with the title as it stands at first access.
        navigationItem_ = std::make_shared<NavigationItem>(title_);
    }
    return navigationItem_;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
    if (!tabBarItem_) {
        tabBarItem_ = std::make_shared<TabBarItem>();
    }
    return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
    tabBarItem_ = std::move(item);
    // The parent tab controller reloads its items so the new item is shown.
    if (auto* tabs = dynamic_cast<TabBarController*>(parent_)) {
        tabs->reloadTabBarItems();
    }
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // Only the parent chain is walked; a presented controller has no parent, so it never finds its
    // presenter's containers.
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (dynamic_cast<NavigationController*>(p)) {
            return p->sharedSelf<NavigationController>();
        }
    }
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (dynamic_cast<TabBarController*>(p)) {
            return p->sharedSelf<TabBarController>();
        }
    }
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::parentViewController() const {
    // Yields null when the parent is not owned by a shared_ptr, because weak_from_this is then
    // empty.
    return parent_ ? parent_->weak_from_this().lock() : nullptr;
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
    if (!child || child.get() == this || child->parent_ == this) {
        return;
    }
    // Refuses to add an ancestor as a child, which would form a cycle. Example: if A is B's
    // parent, B.addChildViewController(A) finds A on B's parent chain and returns.
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (p == child.get()) {
            return;
        }
    }
    // This detaches the child from any previous parent and runs that parent's didRemoveChild.
    child->removeFromParentViewController();
    children_.push_back(child);
    child->parent_ = this;
}

void ViewController::removeFromParentViewController() {
    ViewController* parent = parent_;
    if (!parent) {
        return;
    }
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& c) { return c.get() == this; });
    // Keeps this controller alive while its parent lets go of it.
    std::shared_ptr<ViewController> self = it != siblings.end() ? *it : nullptr;
    if (it != siblings.end()) {
        siblings.erase(it);
    }
    // Cleared before the hook runs, so didRemoveChild sees the child already detached.
    parent_ = nullptr;
    parent->didRemoveChild(*this);
}

ViewController* ViewController::topmostAncestor() {
    ViewController* top = this;
    // Only parents are followed, not presenters, so a presented controller is its own topmost
    // ancestor.
    while (top->parent_) {
        top = top->parent_;
    }
    return top;
}

ViewController* ViewController::presentationContext(ModalPresentationStyle style) {
    if (!isFullScreen(style)) {
        // The search starts at this controller, so one that defines the context is its own
        // context. Example: Tab holds Nav (defines), Nav holds List; List presenting
        // CurrentContext gives Nav, OverFullScreen gives Tab.
        for (ViewController* v = this; v; v = v->parent_) {
            if (v->definesPresentationContext_) {
                return v;
            }
        }
    }
    return topmostAncestor();
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    // A child of a presented controller reports the presenter of its nearest presented ancestor.
    for (const ViewController* v = this; v; v = v->parent_) {
        if (auto presenting = v->presenting_.lock()) {
            return presenting;
        }
    }
    return nullptr;
}

void ViewController::finishTransition() {
    if (transition_) {
        // The local copy keeps the animation alive if finishing it runs the done closure, which
        // resets transition_.
        auto running = transition_;
        running->finish();
    }
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller,
                                           bool animated, std::function<void()> completion) {
    // Refused: null, self, a controller that is someone's child or already presented, or this
    // controller already presenting. In each case the completion does not run.
    if (!controller || controller.get() == this || controller->parent_ ||
        controller->presenting_.lock() || presented_) {
        return;
    }
    const ModalPresentationStyle style = controller->modalPresentationStyle_;
    ViewController* context = presentationContext(style);
    // A running dismiss on the context may be finished here, which clears its presented_ before
    // the check below.
    context->finishTransition();
    auto contextShared = context->weak_from_this().lock();
    // This loads the context's view if needed; without a window nothing is presented.
    auto contextView = context->view();
    Window* window = contextView->window();
    if (context->presented_ || !contextShared || !window || controller.get() == topmostAncestor()) {
        return;
    }
    auto windowView = window->weak_from_this().lock();

    // The links are set before the presented controller's view is loaded. Covered views left over
    // from an earlier presentation are dropped.
    context->presented_ = controller;
    controller->presenting_ = contextShared;
    controller->coversPresenter_ = coversPresenter(style);
    controller->coveredViews_.clear();
    auto view = controller->view();
    Rect frame;
    // A context view with no superview has nowhere to insert a sibling, so the window is used
    // instead.
    if (isFullScreen(style) || !contextView->superview()) {
        frame = windowView->bounds();
        view->setFrame(frame);
        windowView->addSubview(view);
    } else {
        // The context's frame is in its superview's coordinates, which matches inserting the view
        // into that same superview.
        frame = contextView->frame();
        view->setFrame(frame);
        contextView->superview()->insertSubviewAbove(view, *contextView);
    }

    // Appearance transitions run only if the context is on screen; the presenter starts
    // disappearing before the presented controller starts appearing.
    const bool onScreen = context->isAppeared();
    const bool covers = controller->coversPresenter_;
    if (onScreen) {
        if (covers) {
            context->beginAppearanceTransition(false, animated);
        }
        controller->beginAppearanceTransition(true, animated);
    }
    // The closure holds the presenter and its view weakly, so the animation does not keep them
    // alive. It holds the presented controller and its view strongly.
    std::weak_ptr<ViewController> weakContext = contextShared;
    std::weak_ptr<View> weakContextView = contextView;
    auto done = [weakContext, weakContextView, controller, view, style, onScreen,
                 completion = std::move(completion)](bool) {
        auto presenter = weakContext.lock();
        if (controller->coversPresenter_) {
            // Hide what lies beneath: everything under a full-screen view, else the context.
            std::vector<std::shared_ptr<View>> beneath;
            if (isFullScreen(style)) {
                if (auto parent = view->superview()) {
                    // The siblings that come before the view in the window's subviews are the ones
                    // under it.
                    for (const auto& sibling : parent->subviews()) {
                        if (sibling == view) {
                            break;
                        }
                        beneath.push_back(sibling);
                    }
                }
            } else if (auto covered = weakContextView.lock()) {
                beneath.push_back(covered);
            }
            for (const auto& covered : beneath) {
                // Only views that were visible are hidden and recorded, so a view hidden
                // beforehand stays hidden after dismissal.
                if (!covered->isHidden()) {
                    covered->setHidden(true);
                    controller->coveredViews_.push_back(covered);
                }
            }
        }
        if (onScreen) {
            // The presented controller's viewDidAppear runs before the presenter's
            // viewDidDisappear.
            controller->endAppearanceTransition();
            if (presenter && controller->coversPresenter_) {
                presenter->endAppearanceTransition();
            }
        }
        if (presenter) {
            // Releasing the holds lets both views take touches again.
            presenter->transition_.reset();
            presenter->touchHolds_.clear();
        }
        if (completion) {
            completion();
        }
    };
    if (animated) {
        // The view starts one height lower and slides up. Example: frame (0,0,320,480) starts at y
        // 480.
        view->setFrame(frame.offsetBy(0, frame.height()));
        context->touchHolds_ = {contextView->holdTouches(), view->holdTouches()};
        context->transition_ = animate(
            kPresentationDuration, [view, frame] { view->setFrame(frame); }, done);
    } else {
        // Without animation the completion runs before this method returns.
        done(true);
    }
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    // presented_ is checked before presenting_. Example: A presents B and B presents C;
    // B.dismissViewController dismisses C, while C.dismissViewController asks B to dismiss C.
    for (ViewController* v = this; v; v = v->parent_) {
        if (v->presented_) {
            v->dismissPresented(animated, std::move(completion));
            return;
        }
        if (auto presenting = v->presenting_.lock()) {
            presenting->dismissPresented(animated, std::move(completion));
            return;
        }
    }
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
    finishTransition();
    auto controller = presented_;
    if (!controller) {
        return;
    }
    // Deeper presentations are removed first, without animation or a completion, so the chain
    // unwinds from the top.
    if (controller->presented_) {
        controller->dismissPresented(false, {});
    }
    // Covered views are shown again before the slide, so the presenter is visible beneath it.
    for (const auto& weakView : controller->coveredViews_) {
        if (auto covered = weakView.lock()) {
            covered->setHidden(false);
        }
    }
    controller->coveredViews_.clear();
    // Appearing counts as on screen here, so a presentation still in mid-transition gets a
    // matching disappearance.
    const bool onScreen = controller->appearance_ != Appearance::Disappeared;
    const bool covers = controller->coversPresenter_;
    if (onScreen) {
        controller->beginAppearanceTransition(false, animated);
        if (covers) {
            beginAppearanceTransition(true, animated);
        }
    }
    auto view = controller->viewIfLoaded();
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    auto done = [weakSelf, controller, view, onScreen, covers,
                 completion = std::move(completion)](bool) {
        if (view) {
            view->removeFromSuperview();
        }
        controller->presenting_.reset();
        if (onScreen) {
            controller->endAppearanceTransition();
        }
        if (auto self = weakSelf.lock()) {
            // presented_ is cleared only if it still holds this controller. The closure's own
            // strong reference keeps the controller alive until this point.
            if (self->presented_ == controller) {
                self->presented_.reset();
            }
            if (onScreen && covers) {
                self->endAppearanceTransition();
            }
            self->transition_.reset();
            self->touchHolds_.clear();
        }
        if (completion) {
            completion();
        }
    };
    // A controller whose view never loaded is removed without animation.
    if (animated && view) {
        Rect frame = view->frame();
        // this->view() loads this controller's own view if needed; the presented view slides down
        // by its own height.
        touchHolds_ = {this->view()->holdTouches(), view->holdTouches()};
        transition_ = animate(
            kPresentationDuration,
            [view, frame] { view->setFrame(frame.offsetBy(0, frame.height())); }, done);
    } else {
        done(true);
    }
}

bool ViewController::escapeTopmost(std::shared_ptr<ViewController> root) {
    auto presented = root;
    // Only presentations are followed here; a modal view in the last presented view is asked
    // alone, and its answer is returned even when false.
    while (presented && presented->presentedViewController()) {
        presented = presented->presentedViewController();
    }
    if (presented && presented->isViewLoaded()) {
        if (ModalView* modal = topModalView(*presented->viewIfLoaded())) {
            return modal->performEscape();
        }
    }
    auto top = std::move(root);
    // A null root leaves top null, so no controller is asked and the result is false.
    for (auto next = top ? shownOver(top) : nullptr; next; next = shownOver(next)) {
        top = next;
    }
    // The parent walk stops at a presented controller's root and never reaches its presenter.
    // Example: Tab, Nav, List are asked in the order List, Nav, Tab.
    for (auto controller = top; controller; controller = controller->parentViewController()) {
        if (controller->performEscape()) {
            return true;
        }
    }
    return false;
}

} // namespace ui
