#include "shell/widgets/QRVAlertView.h"

#include "platform/layout/builder/ConstraintMaker.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

#include <numbers>

using ui::Color;
using ui::sp;

namespace {

constexpr double kAnimationDuration = 0.35;
// About 9.1 degrees anticlockwise while dropping in, 12.2 degrees to one side while falling out.
constexpr double kEntryTurn = -1 / (2 * std::numbers::pi);
constexpr double kExitTurn = 2 / (3 * std::numbers::pi);

} // namespace

std::shared_ptr<QRVAlertView>
QRVAlertView::initWithContentText(const std::string& contentText,
                                  const std::optional<std::string>& leftButtonTitle,
                                  const std::string& rightButtonTitle) {
    auto alert = std::make_shared<QRVAlertView>();
    alert->setBackgroundColor(Color::white());
    alert->contentStr_ = contentText;
    alert->leftTitle_ = leftButtonTitle;
    alert->rigthTitle_ = rightButtonTitle;
    alert->addSubViews();
    return alert;
}

std::shared_ptr<ui::ViewController> QRVAlertView::appRootViewController() {
    auto window = ui::Application::shared().keyWindow();
    auto top = window ? window->rootViewController() : nullptr;
    while (top && top->presentedViewController()) {
        top = top->presentedViewController();
    }
    return top;
}

std::shared_ptr<ui::ImageView> QRVAlertView::topImageView() {
    if (!topImageView_) {
        topImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("tab_homepage_1"));
    }
    return topImageView_;
}

std::shared_ptr<ui::Label> QRVAlertView::alertContentLabel() {
    if (!alertContentLabel_) {
        alertContentLabel_ = std::make_shared<ui::Label>();
        alertContentLabel_->setText(contentStr_);
        alertContentLabel_->setNumberOfLines(0);
        alertContentLabel_->setTextAlignment(ui::TextAlignment::Center);
        alertContentLabel_->setTextColor(Color::grey(136));
        alertContentLabel_->setFont(ui::Font::systemFont(sp(15)));
    }
    return alertContentLabel_;
}

std::shared_ptr<ui::View> QRVAlertView::btnBackGroundView() {
    if (!btnBackGroundView_) {
        btnBackGroundView_ = std::make_shared<ui::View>();
        btnBackGroundView_->setBackgroundColor(Color::grey(238));
    }
    return btnBackGroundView_;
}

std::shared_ptr<ui::Button> QRVAlertView::leftBtn() {
    if (!leftBtn_) {
        leftBtn_ =
            makeButton(leftTitle_.value_or(""), Color::grey(136), &QRVAlertView::leftBtnClicked);
    }
    return leftBtn_;
}

std::shared_ptr<ui::Button> QRVAlertView::rightBtn() {
    if (!rightBtn_) {
        rightBtn_ = makeButton(rigthTitle_, Color::grey(85), &QRVAlertView::rightBtnClicked);
    }
    return rightBtn_;
}

std::shared_ptr<ui::Button> QRVAlertView::makeButton(const std::string& title, Color titleColor,
                                                     void (QRVAlertView::*action)(ui::Control&)) {
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setBackgroundColor(Color::white());
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(titleColor, ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFont(sp(15)));
    std::weak_ptr<QRVAlertView> weak = std::static_pointer_cast<QRVAlertView>(shared_from_this());
    button->addTarget(
        [weak, action](ui::Control& sender) {
            if (auto self = weak.lock()) {
                ((*self).*action)(sender);
            }
        },
        ui::ControlEventTouchUpInside);
    return button;
}

void QRVAlertView::addSubViews() {
    addSubview(topImageView());
    addSubview(alertContentLabel());
    addSubview(btnBackGroundView());
    if (leftTitle_) {
        btnBackGroundView()->addSubview(leftBtn());
    }
    btnBackGroundView()->addSubview(rightBtn());
    supLayoutConstraints();
}

void QRVAlertView::supLayoutConstraints() {
    auto self = shared_from_this();
    auto bar = btnBackGroundView();
    topImageView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(70), sp(70)});
        make.top().equalTo(self).offset(sp(29));
        make.centerX().equalTo(self);
    });
    alertContentLabel()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(self).offset(sp(18));
        make.right().equalTo(self).offset(-sp(18));
        make.top().equalTo(layout::bottom(topImageView())).offset(sp(17));
        make.bottom().equalTo(layout::top(bar)).offset(-sp(21));
    });
    bar->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(self);
        make.height().equalTo(sp(54));
    });
    if (!leftTitle_) {
        rightBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.left().right().bottom().equalTo(bar);
            make.top().equalTo(bar).offset(sp(0.5));
        });
        return;
    }
    leftBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().bottom().equalTo(bar);
        make.top().equalTo(bar).offset(sp(0.5));
        make.right().equalTo(layout::left(rightBtn())).offset(-sp(0.5));
    });
    rightBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.right().bottom().equalTo(bar);
        make.top().equalTo(bar).offset(sp(0.5));
        make.width().equalTo(leftBtn());
    });
}

ui::Size QRVAlertView::alertSize() const {
    return {sp(247), sp(260)};
}

void QRVAlertView::show() {
    auto top = appRootViewController();
    if (!top) {
        return;
    }
    ++entries_;
    auto rootView = top->view();
    double width = rootView->bounds().width();
    ui::Size size = alertSize();
    setFrame({(width - size.width) / 2, -30 - size.height, size.width, size.height});
    setCornerRadius(sp(15));
    setClipsToBounds(true);
    auto self = shared_from_this();
    if (superview() == rootView) {
        // Already there: the hierarchy hooks do not run for a move to the top.
        prepareEntry();
        rootView->addSubview(self);
        playEntry();
        return;
    }
    rootView->addSubview(self);
}

void QRVAlertView::willMoveToSuperview(ui::View* newSuperview) {
    if (newSuperview) {
        prepareEntry();
    }
    ui::View::willMoveToSuperview(newSuperview);
}

void QRVAlertView::didMoveToSuperview() {
    ui::View::didMoveToSuperview();
    if (superview() && entryPending_) {
        playEntry();
    }
}

void QRVAlertView::prepareEntry() {
    auto top = appRootViewController();
    if (!top) {
        return;
    }
    auto rootView = top->view();
    if (!backImageView_) {
        backImageView_ = std::make_shared<ui::View>(rootView->bounds());
        backImageView_->setBackgroundColor(Color::black());
        backImageView_->setAlpha(0.6);
    }
    rootView->addSubview(backImageView_);
    setTransform(ui::Transform::rotation(kEntryTurn));
    entryPending_ = true;
}

void QRVAlertView::playEntry() {
    entryPending_ = false;
    setUserInteractionEnabled(true);
    auto top = appRootViewController();
    if (!top) {
        return;
    }
    ui::Size bounds = top->view()->bounds().size;
    ui::Size size = alertSize();
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseIn;
    ui::animate(kAnimationDuration, options, [&] {
        setTransform(ui::Transform::identity());
        setFrame({(bounds.width - size.width) / 2, (bounds.height - size.height) / 2, size.width,
                  size.height});
    });
}

void QRVAlertView::removeFromSuperview() {
    if (backImageView_) {
        backImageView_->removeFromSuperview();
        backImageView_.reset();
    }
    auto top = appRootViewController();
    if (!top) {
        ui::View::removeFromSuperview();
        return;
    }
    ui::Size bounds = top->view()->bounds().size;
    ui::Size size = alertSize();
    // A falling card takes no more taps.
    setUserInteractionEnabled(false);
    std::weak_ptr<QRVAlertView> weak = std::static_pointer_cast<QRVAlertView>(shared_from_this());
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseOut;
    ui::animate(
        kAnimationDuration, options,
        [&] {
            setFrame({(bounds.width - size.width) / 2, bounds.height, size.width, size.height});
            setTransform(ui::Transform::rotation(leftLeave_ ? -kExitTurn : kExitTurn));
        },
        [weak, entry = entries_](bool) {
            auto self = weak.lock();
            if (self && self->entries_ == entry) {
                self->ui::View::removeFromSuperview();
            }
        });
}

void QRVAlertView::dismissAlert() {
    auto keep = shared_from_this();
    removeFromSuperview();
    if (auto block = dismissBlock_) {
        block();
    }
}

void QRVAlertView::leftBtnClicked(ui::Control&) {
    auto keep = shared_from_this();
    leftLeave_ = true;
    dismissAlert();
    if (auto block = leftBlock_) {
        block();
    }
}

void QRVAlertView::rightBtnClicked(ui::Control&) {
    auto keep = shared_from_this();
    leftLeave_ = false;
    dismissAlert();
    if (auto block = rightBlock_) {
        block();
    }
}
