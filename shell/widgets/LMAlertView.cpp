#include "shell/widgets/LMAlertView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

#include <numbers>

using ui::Color;

namespace {

constexpr double kAnimationDuration = 0.35;
// About 9.1 degrees anticlockwise while dropping in, 12.2 degrees to one side while falling out.
constexpr double kEntryTurn = -1 / (2 * std::numbers::pi);
constexpr double kExitTurn = 2 / (3 * std::numbers::pi);

} // namespace

std::shared_ptr<LMAlertView>
LMAlertView::initWithTitle(const std::string& title, const std::string& contentText,
                           const std::optional<std::string>& leftButtonTitle,
                           const std::string& rightButtonTitle) {
    auto alert = std::make_shared<LMAlertView>();
    alert->addSubViews(title, contentText, leftButtonTitle, rightButtonTitle);
    return alert;
}

std::shared_ptr<ui::ViewController> LMAlertView::appRootViewController() {
    auto window = ui::Application::shared().keyWindow();
    auto top = window ? window->rootViewController() : nullptr;
    while (top && top->presentedViewController()) {
        top = top->presentedViewController();
    }
    return top;
}

void LMAlertView::addSubViews(const std::string& title, const std::string& contentText,
                              const std::optional<std::string>& leftButtonTitle,
                              const std::string& rightButtonTitle) {
    setCornerRadius(5);
    setBackgroundColor(Color::white());

    alertTitleLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 15, alertWidth(), 25});
    alertTitleLabel_->setFont(ui::Font::boldSystemFont(20));
    alertTitleLabel_->setTextColor(Color::rgb(56, 64, 71));
    alertTitleLabel_->setTextAlignment(ui::TextAlignment::Center);
    alertTitleLabel_->setText(title);
    addSubview(alertTitleLabel_);

    alertContentLabel_ = std::make_shared<ui::Label>(ui::Rect{8, 40, alertWidth() - 16, 60});
    alertContentLabel_->setNumberOfLines(0);
    alertContentLabel_->setTextAlignment(ui::TextAlignment::Center);
    alertContentLabel_->setTextColor(Color::grey(127));
    alertContentLabel_->setFont(ui::Font::systemFont(15));
    alertContentLabel_->setText(contentText);
    addSubview(alertContentLabel_);

    constexpr double buttonY = 110;
    constexpr double buttonHeight = 40;
    rightBtn_ =
        makeButton(rightButtonTitle, Color::rgb(0, 200, 232), &LMAlertView::rightBtnClicked);
    if (leftButtonTitle) {
        leftBtn_ = makeButton(*leftButtonTitle, Color::grey(200), &LMAlertView::leftBtnClicked);
        leftBtn_->setFrame({10.5, buttonY, 107, buttonHeight});
        rightBtn_->setFrame({127.5, buttonY, 107, buttonHeight});
        addSubview(leftBtn_);
    } else {
        rightBtn_->setFrame({42.5, buttonY, 160, buttonHeight});
    }
    addSubview(rightBtn_);

    closeBtn_ = ui::Button::create(ui::ButtonType::Custom);
    closeBtn_->setFrame({alertWidth() - 32, 0, 32, 32});
    closeBtn_->setImage(ui::Image::named("btn_close_normal.png"), ui::ControlStateNormal);
    closeBtn_->setImage(ui::Image::named("btn_close_selected.png"), ui::ControlStateHighlighted);
    std::weak_ptr<LMAlertView> weak = std::static_pointer_cast<LMAlertView>(shared_from_this());
    closeBtn_->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) {
                self->dismissAlert();
            }
        },
        ui::ControlEventTouchUpInside);
    addSubview(closeBtn_);
}

std::shared_ptr<ui::Button> LMAlertView::makeButton(const std::string& title, Color color,
                                                    void (LMAlertView::*action)(ui::Control&)) {
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setBackgroundImage(ui::Image::withColor(color), ui::ControlStateNormal);
    button->setTitleColor(Color::white(), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::boldSystemFont(14));
    button->setTitle(title, ui::ControlStateNormal);
    button->setCornerRadius(3);
    button->setClipsToBounds(true);
    std::weak_ptr<LMAlertView> weak = std::static_pointer_cast<LMAlertView>(shared_from_this());
    button->addTarget(
        [weak, action](ui::Control& sender) {
            if (auto self = weak.lock()) {
                ((*self).*action)(sender);
            }
        },
        ui::ControlEventTouchUpInside);
    return button;
}

void LMAlertView::show() {
    auto top = appRootViewController();
    if (!top) {
        return;
    }
    ++entries_;
    auto rootView = top->view();
    double width = rootView->bounds().width();
    setFrame({(width - alertWidth()) / 2, -30 - alertHeight(), alertWidth(), alertHeight()});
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

void LMAlertView::willMoveToSuperview(ui::View* newSuperview) {
    if (newSuperview) {
        prepareEntry();
    }
    ui::View::willMoveToSuperview(newSuperview);
}

void LMAlertView::didMoveToSuperview() {
    ui::View::didMoveToSuperview();
    if (superview() && entryPending_) {
        playEntry();
    }
}

void LMAlertView::prepareEntry() {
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

void LMAlertView::playEntry() {
    entryPending_ = false;
    setUserInteractionEnabled(true);
    auto top = appRootViewController();
    if (!top) {
        return;
    }
    ui::Size size = top->view()->bounds().size;
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseIn;
    ui::animate(kAnimationDuration, options, [&] {
        setTransform(ui::Transform::identity());
        setFrame({(size.width - alertWidth()) / 2, (size.height - alertHeight()) / 2, alertWidth(),
                  alertHeight()});
    });
}

void LMAlertView::removeFromSuperview() {
    if (backImageView_) {
        backImageView_->removeFromSuperview();
        backImageView_.reset();
    }
    auto top = appRootViewController();
    if (!top) {
        ui::View::removeFromSuperview();
        return;
    }
    ui::Size size = top->view()->bounds().size;
    // A falling card takes no more taps.
    setUserInteractionEnabled(false);
    std::weak_ptr<LMAlertView> weak = std::static_pointer_cast<LMAlertView>(shared_from_this());
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseOut;
    ui::animate(
        kAnimationDuration, options,
        [&] {
            setFrame({(size.width - alertWidth()) / 2, size.height, alertWidth(), alertHeight()});
            setTransform(ui::Transform::rotation(leftLeave_ ? -kExitTurn : kExitTurn));
        },
        [weak, entry = entries_](bool) {
            auto self = weak.lock();
            if (self && self->entries_ == entry) {
                self->ui::View::removeFromSuperview();
            }
        });
}

void LMAlertView::dismissAlert() {
    auto keep = shared_from_this();
    removeFromSuperview();
    if (auto block = dismissBlock_) {
        block();
    }
}

void LMAlertView::leftBtnClicked(ui::Control&) {
    auto keep = shared_from_this();
    leftLeave_ = true;
    dismissAlert();
    if (auto block = leftBlock_) {
        block();
    }
}

void LMAlertView::rightBtnClicked(ui::Control&) {
    auto keep = shared_from_this();
    leftLeave_ = false;
    dismissAlert();
    if (auto block = rightBlock_) {
        block();
    }
}
