/*
 * Builds a modal alert card whose parts are created lazily by their getters, added and constrained
 * once by addSubViews, and sized by alertSize. The factory stores the text and titles first,
 * because the getters read them when they create the label and buttons. Whether a left title is
 * present decides which buttons are added and which constraints are used. Button presses reach
 * this card through target-action, and performEscape reuses that same path.
 */
#include "shell/widgets/QRVAlertView.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

using ui::Color;

std::shared_ptr<QRVAlertView>
QRVAlertView::initWithContentText(const std::string& contentText,
                                  const std::optional<std::string>& leftButtonTitle,
                                  const std::string& rightButtonTitle) {
    // The passkey keeps construction to this class, and the card is built as a shared_ptr first
    // because supLayoutConstraints calls shared_from_this.
    auto alert = std::make_shared<QRVAlertView>(foundation::Passkey<QRVAlertView>());
    alert->setBackgroundColor(Color::white());
    alert->contentStr_ = contentText;
    alert->leftTitle_ = leftButtonTitle;
    alert->rigthTitle_ = rightButtonTitle;
    // Must come after the fields above: the label and buttons copy contentStr_ and the titles when
    // they are first created, so later changes to these fields would not reach them.
    alert->addSubViews();
    return alert;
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
        alertContentLabel_->setTextColor(Style::secondaryText);
        alertContentLabel_->setFont(Style::bodyFont());
    }
    return alertContentLabel_;
}

std::shared_ptr<ui::View> QRVAlertView::btnBackGroundView() {
    if (!btnBackGroundView_) {
        btnBackGroundView_ = std::make_shared<ui::View>();
        btnBackGroundView_->setBackgroundColor(Style::pageBackground);
    }
    return btnBackGroundView_;
}

std::shared_ptr<ui::Button> QRVAlertView::leftBtn() {
    if (!leftBtn_) {
        // With no left title this yields a button with an empty title; addSubViews and
        // performEscape only touch it when leftTitle_ is set.
        leftBtn_ = makeButton(leftTitle_.value_or(""), Style::secondaryText,
                              &QRVAlertView::leftBtnClicked);
    }
    return leftBtn_;
}

std::shared_ptr<ui::Button> QRVAlertView::rightBtn() {
    if (!rightBtn_) {
        rightBtn_ = makeButton(rigthTitle_, Style::darkText, &QRVAlertView::rightBtnClicked);
    }
    return rightBtn_;
}

std::shared_ptr<ui::Button> QRVAlertView::makeButton(const std::string& title, Color titleColor,
                                                     Action action) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    button->setBackgroundColor(Color::white());
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(titleColor, ui::ControlStateNormal);
    button->titleLabel()->setFont(Style::bodyFont());
    button->addTarget(this, action, ui::ControlEventTouchUpInside);
    return button;
}

bool QRVAlertView::performEscape() {
    if (!leftTitle_) {
        return false;
    }
    // Sends a touch-up-inside through the button, so the same leftBtnClicked action that a real
    // tap triggers runs here.
    leftBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    return true;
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
    // The views stack down a 260 sp card: icon at 29 plus 70, gap 17, label, gap 21, then the 54
    // sp bar at the bottom. That leaves the label 260 − 29 − 70 − 17 − 21 − 54 = 69 sp.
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
            // The 0.5 sp top offset lets the bar's grey show as a hairline above the button.
            make.top().equalTo(bar).offset(sp(0.5));
        });
        return;
    }
    leftBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().bottom().equalTo(bar);
        make.top().equalTo(bar).offset(sp(0.5));
        // Ends 0.5 sp short of the right button, leaving a grey hairline between them. With equal
        // widths on a 247 sp card, each button is (247 − 0.5) / 2 = 123.25 sp wide.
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

void QRVAlertView::willShow() {
    setCornerRadius(sp(15));
    setClipsToBounds(true);
}
