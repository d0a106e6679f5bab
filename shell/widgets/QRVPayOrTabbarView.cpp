/*
 * Builds a bar with a hairline rule on top, two outlined pill buttons at the right and two labels
 * at the left. create sets the background and then calls setupView, which adds the views and
 * constrains them. The getters make each part on first use, and makeBtn gives both buttons the
 * same style and wires them to tapBtns.
 */
#include "shell/widgets/QRVPayOrTabbarView.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

// The rule and the borders are hairlines on every screen width.
constexpr double kHairline = 0.5;

} // namespace

std::shared_ptr<QRVPayOrTabbarView> QRVPayOrTabbarView::create() {
    auto bar = std::make_shared<QRVPayOrTabbarView>(foundation::Passkey<QRVPayOrTabbarView>());
    bar->setBackgroundColor(Style::barBackground);
    bar->setupView();
    bar->bindReactive();
    return bar;
}

std::shared_ptr<ui::View> QRVPayOrTabbarView::topLineView() {
    if (!topLineView_) {
        topLineView_ = std::make_shared<ui::View>();
        topLineView_->setBackgroundColor(Style::lineGrey);
    }
    return topLineView_;
}

std::shared_ptr<ui::Button> QRVPayOrTabbarView::makeBtn() {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    button->setTitleColor(Style::secondaryText, ui::ControlStateNormal);
    button->setBorderWidth(kHairline);
    button->setBorderColor(Style::secondaryText);
    // An sp(15) radius on an sp(30)-tall button fully rounds its ends, and clipping keeps the
    // contents inside those rounded corners.
    button->setCornerRadius(sp(15));
    button->setClipsToBounds(true);
    button->titleLabel()->setFont(Style::buttonFont());
    button->addTarget(this, &QRVPayOrTabbarView::tapBtns, ui::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<ui::Button> QRVPayOrTabbarView::rightBtn() {
    if (!rightBtn_) {
        rightBtn_ = makeBtn();
    }
    return rightBtn_;
}

std::shared_ptr<ui::Button> QRVPayOrTabbarView::leftBtn() {
    if (!leftBtn_) {
        leftBtn_ = makeBtn();
    }
    return leftBtn_;
}

std::shared_ptr<ui::Label> QRVPayOrTabbarView::leftLab() {
    if (!leftLab_) {
        leftLab_ = std::make_shared<ui::Label>();
        leftLab_->setTextColor(Style::moneyText);
        leftLab_->setFont(Style::buttonFont());
    }
    return leftLab_;
}

std::shared_ptr<ui::Label> QRVPayOrTabbarView::textNumLab() {
    if (!textNumLab_) {
        textNumLab_ = std::make_shared<ui::Label>();
        textNumLab_->setTextColor(Style::secondaryText);
        textNumLab_->setFont(Style::captionFont());
        // The count label starts hidden.
        textNumLab_->setHidden(true);
    }
    return textNumLab_;
}

void QRVPayOrTabbarView::tapBtns(ui::Button&) {}

void QRVPayOrTabbarView::setupView() {
    addSubview(topLineView());
    addSubview(rightBtn());
    addSubview(leftBtn());
    addSubview(leftLab());
    addSubview(textNumLab());

    // shared_from_this requires the bar to be owned by a shared_ptr, which create ensures before
    // it calls setupView.
    auto self = shared_from_this();
    topLineView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(self);
        make.height().equalTo(kHairline);
    });
    rightBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(76), sp(30)});
        make.right().equalTo(self).offset(-sp(15));
        make.centerY().equalTo(self);
    });
    leftBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.width().equalTo(sp(76));
        make.height().centerY().equalTo(rightBtn());
        // leftBtn takes its height and centre from rightBtn and sits sp(14) to its left, so moving
        // or resizing rightBtn moves both buttons.
        make.right().equalTo(layout::left(rightBtn())).offset(-sp(14));
    });
    leftLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(self).offset(sp(59));
        make.top().bottom().equalTo(self);
        // The money-coloured label stretches from sp(59) to sp(5) short of leftBtn and fills the
        // bar's height, so its width is whatever the buttons leave.
        make.right().equalTo(layout::left(leftBtn())).offset(-sp(5));
    });
    textNumLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        // No width or right edge is set, so the count label sits in the margin to the left of the
        // money label, which starts at sp(59).
        make.left().equalTo(self).offset(sp(17));
        make.top().bottom().equalTo(self);
    });
}
