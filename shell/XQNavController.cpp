/*
 * Gives pushed screens their shared behaviour. The back arrow and a hidden title label are made
 * lazily and installed in viewDidLoad, which also pins the main view to the controller's view.
 * While the screen is visible it is the delegate of the navigation controller's swipe-back
 * recognizer. The recognizer refuses the swipe on the stack's root, and a presented root goes back
 * through performEscape instead. Every pop goes through leftClick on a later main-loop turn.
 */
#include "shell/XQNavController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/gestures/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

using ui::Color;

XQNavController::XQNavController() {
    // Set here so it already holds before any push; viewDidLoad sets it again.
    setHidesBottomBarWhenPushed(true);
}

std::shared_ptr<ui::BarButtonItem> XQNavController::leftReturnBtn() {
    if (!leftReturnBtn_) {
        // The action captures a weak reference, so the button, which this controller owns, does
        // not keep it alive. A tap after the controller is gone does nothing.
        auto weak = weakSelf<XQNavController>();
        leftReturnBtn_ = std::make_shared<ui::BarButtonItem>(ui::Image::named("button_top_back"),
                                                             ui::BarButtonItemStyle::Plain, [weak] {
                                                                 if (auto self = weak.lock()) {
                                                                     self->leftClick();
                                                                 }
                                                             });
        leftReturnBtn_->setTintColor(Color::white());
    }
    return leftReturnBtn_;
}

std::shared_ptr<ui::Label> XQNavController::Nav_TitleLab() {
    if (!navTitleLab_) {
        // The label is left-aligned, starts sp(49) from the bar's left and is as tall as the bar.
        // It stays hidden until a subclass shows it.
        navTitleLab_ =
            std::make_shared<ui::Label>(ui::Rect{sp(49), 0, sp(100), navigationBarHeight()});
        navTitleLab_->setTextAlignment(ui::TextAlignment::Left);
        navTitleLab_->setTextColor(Color::white());
        navTitleLab_->setFont(Style::buttonFont());
        navTitleLab_->setBackgroundColor(Style::darkText);
        navTitleLab_->setHidden(true);
    }
    return navTitleLab_;
}

void XQNavController::leftClick() {
    // The pop is deferred and weakly captured. If the screen is gone by then, or no longer sits in
    // a navigation stack, nothing happens.
    foundation::dispatchAsyncMain([weak = weakSelf()] {
        if (auto self = weak.lock()) {
            if (auto nav = self->navigationController()) {
                nav->popViewControllerAnimated(true);
            }
        }
    });
}

bool XQNavController::isRootViewController() const {
    auto nav = navigationController();
    // The screen is compared by address with the first controller of the stack. The result is
    // false when there is no stack or the stack is empty.
    return nav && !nav->viewControllers().empty() && nav->viewControllers().front().get() == this;
}

bool XQNavController::performEscape() {
    auto nav = navigationController();
    // nav is non-null past the first test, because isRootViewController is false without a stack.
    // Only a root whose stack has no parent but is presented escapes. It calls leftClick and
    // reports the escape as handled.
    if (!isRootViewController() || nav->parentViewController() ||
        !nav->presentingViewController()) {
        return false;
    }
    leftClick();
    return true;
}

bool XQNavController::gestureRecognizerShouldBegin(ui::GestureRecognizer&) {
    // The swipe is refused on the root, where there is no screen beneath to go back to.
    return !isRootViewController();
}

bool XQNavController::shouldRecognizeSimultaneouslyWithGestureRecognizer(ui::GestureRecognizer&,
                                                                         ui::GestureRecognizer&) {
    // The swipe may run at the same time as any other recognizer.
    return true;
}

bool XQNavController::shouldBeRequiredToFailByGestureRecognizer(ui::GestureRecognizer&,
                                                                ui::GestureRecognizer& other) {
    // Other screen-edge pans must wait for this recognizer to fail, so they cannot take the swipe
    // first.
    return dynamic_cast<ui::ScreenEdgePanGestureRecognizer*>(&other) != nullptr;
}

void XQNavController::viewDidLoad() {
    BaseController::viewDidLoad();
    navigationItem()->setLeftBarButtonItem(leftReturnBtn());
    addToNavigationBar(Nav_TitleLab());
    setHidesBottomBarWhenPushed(true);
    auto container = view();
    // mainView comes from BaseController; it is pinned to all four edges of the controller's view.
    mainView()->updateConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(container); });
}

void XQNavController::viewWillAppear(bool animated) {
    BaseController::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        // The recognizer gets a weak reference, so it does not keep this screen alive. Each
        // appearing screen takes the recognizer over.
        nav->interactivePopGestureRecognizer()->setDelegate(
            std::weak_ptr<ui::GestureRecognizerDelegate>(sharedSelf<XQNavController>()));
        // This resets the bar's first subview to fully opaque on every appearance; the bar must
        // have at least one subview.
        nav->navigationBar()->subviews().front()->setAlpha(1.0);
    }
}

void XQNavController::viewWillDisappear(bool animated) {
    BaseController::viewWillDisappear(animated);
    if (auto nav = navigationController()) {
        // Clearing the delegate stops the recognizer from asking a screen that is leaving.
        nav->interactivePopGestureRecognizer()->setDelegate({});
    }
}
