/*
 * Is the base of the app's screens. It lays a grey main view over the controller's view down to
 * the tab bar's top, and puts a logo button and a right-button view on the navigation bar, both
 * hidden until a subclass shows them. It styles the bar dark with white titles and hides its
 * hairline. A tap outside the view being edited closes the keyboard, and keyboard show and hide
 * notifications are forwarded to keyboardDisplayWithPointY and keyboardDismissWithDuration. Views
 * added to the bar are remembered weakly and removed when the screen is destroyed.
 */
#include "shell/BaseController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/QRVNavRightBtnView.h"

using ui::Color;

BaseController::~BaseController() {
    // The bar belongs to the navigation controller and outlives this screen; without this, this
    // screen's buttons would stay on it. Views already gone are skipped.
    for (auto& weak : barViews_) {
        if (auto view = weak.lock()) {
            view->removeFromSuperview();
        }
    }
}

std::shared_ptr<ui::View> BaseController::mainView() {
    if (!mainView_) {
        mainView_ = std::make_shared<ui::View>();
        mainView_->setBackgroundColor(Style::pageBackground);
    }
    return mainView_;
}

std::shared_ptr<ui::Button> BaseController::baseLeftBtn() {
    if (!baseLeftBtn_) {
        baseLeftBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        // The height is read on the first call and is 0 when no navigation controller holds the
        // screen at that moment.
        baseLeftBtn_->setFrame({0, 0, sp(102), navigationBarHeight()});
        baseLeftBtn_->setBackgroundImage(ui::Image::named("logo_top"), ui::ControlStateNormal);
        baseLeftBtn_->addTarget(this, &BaseController::leftClicks, ui::ControlEventTouchUpInside);
        baseLeftBtn_->setHidden(true);
    }
    return baseLeftBtn_;
}

std::shared_ptr<QRVNavRightBtnView> BaseController::rightBtnView() {
    if (!rightBtnView_) {
        rightBtnView_ = QRVNavRightBtnView::create();
        // Placed flush against the main screen's right edge, sp(126) wide.
        double width = ui::Screen::main().bounds().width();
        rightBtnView_->setFrame({width - sp(126), 0, sp(126), navigationBarHeight()});
        rightBtnView_->setBackgroundColor(Style::darkText);
        rightBtnView_->setHidden(true);
    }
    return rightBtnView_;
}

void BaseController::setRightBtnView(std::shared_ptr<QRVNavRightBtnView> view) {
    rightBtnView_ = std::move(view);
}

double BaseController::navigationBarHeight() const {
    auto nav = navigationController();
    return nav ? nav->navigationBar()->frame().height() : 0;
}

void BaseController::addToNavigationBar(const std::shared_ptr<ui::View>& view) {
    if (auto nav = navigationController()) {
        nav->navigationBar()->addSubview(view);
        // Only views that were really added are remembered for removal.
        barViews_.push_back(view);
    }
}

void BaseController::push(std::shared_ptr<ui::ViewController> controller) {
    if (auto nav = navigationController()) {
        nav->pushViewController(std::move(controller), true);
    }
}

void BaseController::addViewConstraints() {
    auto tabs = tabBarController();
    // The main view stops at the tab bar's top, or at the view's bottom outside a tab bar
    // controller.
    double bottom = tabs ? tabs->tabBar()->frame().height() : 0;
    auto container = view();
    mainView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.edges().equalTo(container).insets({0, 0, bottom, 0});
    });
}

std::shared_ptr<ui::ImageView>
BaseController::findHairlineImageViewUnder(const std::shared_ptr<ui::View>& view) {
    // Searches depth first, checking each view before its children, and returns the first image
    // view at most one point tall. The bar itself is checked first.
    if (!view) {
        return nullptr;
    }
    if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view);
        image && image->bounds().height() <= 1.0) {
        return image;
    }
    for (const auto& child : view->subviews()) {
        if (auto found = findHairlineImageViewUnder(child)) {
            return found;
        }
    }
    return nullptr;
}

void BaseController::tipInView() {
    // Forces whatever is editing inside the view to give up the keyboard.
    view()->endEditing(true);
}

bool BaseController::isInEditedView(const ui::GestureRecognizer& tap) {
    auto window = view()->window();
    auto responder = window ? window->firstResponder() : nullptr;
    // Hit-tests the tap in window coordinates. A tap inside the field being edited gives true,
    // which keeps the keyboard open. With no first responder the result is false, and ending
    // editing then has nothing to end.
    auto touched = responder ? window->hitTest(tap.locationInView(nullptr)) : nullptr;
    return touched && touched->isDescendantOfView(*responder);
}

void BaseController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The main view must be in the hierarchy before addViewConstraints pins it to the controller's
    // view.
    view()->addSubview(mainView());
    addViewConstraints();
    addToNavigationBar(baseLeftBtn());
    addToNavigationBar(rightBtnView());

    if (auto nav = navigationController()) {
        auto bar = nav->navigationBar();
        if (auto hairline = findHairlineImageViewUnder(bar)) {
            hairline->setHidden(true);
        }
        bar->setTitleTextAttributes({.foregroundColor = Color::white(), .font = std::nullopt});
        bar->setBarTintColor(Style::darkText);
        bar->setTranslucent(false);
    }
    ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
    setDefinesPresentationContext(true);
    setAutomaticallyAdjustsScrollViewInsets(false);

    // The view owns the recognizer and the recognizer owns the closure, so the closure holds self
    // only weakly.
    auto weak = weakSelf<BaseController>();
    auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer& tap) {
        if (auto self = weak.lock(); self && !self->isInEditedView(tap)) {
            self->tipInView();
        }
    });
    // Taps still reach the buttons and fields under them; the recognizer only adds the keyboard
    // dismissal.
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);

    auto& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(weak, ui::keyboardWillShowNotification, nullptr,
                       [weak](const foundation::Notification& note) {
                           if (auto self = weak.lock()) {
                               const auto& info = note.userInfo;
                               // y is the top of the keyboard's end frame. A missing frame or
                               // duration reads as 0.
                               double y = info.contains("frameEnd")
                                              ? info["frameEnd"].value("y", 0.0)
                                              : 0.0;
                               self->keyboardDisplayWithPointY(y, info.value("duration", 0.0));
                           }
                       });
    center.addObserver(weak, ui::keyboardWillHideNotification, nullptr,
                       [weak](const foundation::Notification& note) {
                           if (auto self = weak.lock()) {
                               self->keyboardDismissWithDuration(
                                   note.userInfo.value("duration", 0.0));
                           }
                       });
}
