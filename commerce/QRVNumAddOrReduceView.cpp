/*
 * Builds the quantity control. The factory stores the border width, paints the view white and
 * calls addSubviews; that call needs shared_from_this, so it runs only after make_shared. Each of
 * the three parts is made lazily, once. addSubviews puts all three in the view before any
 * constraint is made, because every constraint refers to the view or to a sibling.
 */
#include "commerce/QRVNumAddOrReduceView.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

QRVNumAddOrReduceView::QRVNumAddOrReduceView(foundation::Passkey<QRVNumAddOrReduceView>,
                                             double numBorderWidth)
    : numBorderWidth_(numBorderWidth) {}

std::shared_ptr<QRVNumAddOrReduceView> QRVNumAddOrReduceView::create(double numBorderWidth) {
    auto control = std::make_shared<QRVNumAddOrReduceView>(
        foundation::Passkey<QRVNumAddOrReduceView>{}, numBorderWidth);
    control->setBackgroundColor(ui::Color::white());
    control->addSubviews();
    return control;
}

std::shared_ptr<ui::Button> QRVNumAddOrReduceView::makeCounterBtn() {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    button->setBackgroundColor(Style::orange);
    button->setBackgroundImage(ui::Image::named(""), ui::ControlStateNormal);
    return button;
}

std::shared_ptr<ui::Button> QRVNumAddOrReduceView::addBtn() {
    if (!addBtn_) {
        addBtn_ = makeCounterBtn();
    }
    return addBtn_;
}

std::shared_ptr<ui::Label> QRVNumAddOrReduceView::numLab() {
    if (!numLab_) {
        numLab_ = std::make_shared<ui::Label>();
        // 16 sp is half of the 32 sp height, which gives the box round ends.
        numLab_->setCornerRadius(sp(16));
        numLab_->setClipsToBounds(true);
        // This is read only when the label is first made, so the width passed to create is fixed
        // from then on.
        numLab_->setBorderWidth(numBorderWidth_);
        numLab_->setBorderColor(Style::secondaryText);
        numLab_->setFont(Style::bodyFont());
        numLab_->setTextAlignment(ui::TextAlignment::Center);
        numLab_->setText("1");
    }
    return numLab_;
}

std::shared_ptr<ui::Button> QRVNumAddOrReduceView::reduceBtn() {
    if (!reduceBtn_) {
        reduceBtn_ = makeCounterBtn();
    }
    return reduceBtn_;
}

void QRVNumAddOrReduceView::addSubviews() {
    addSubview(addBtn());
    addSubview(numLab());
    addSubview(reduceBtn());

    auto self = shared_from_this();
    // The parts chain from the right edge: a 16 sp margin, 32 sp add button, 9 sp gap, 61 sp
    // count, 9 sp gap and 32 sp reduce button, 159 sp in all. Nothing pins the reduce button's
    // left, so the view needs at least that width to show all three.
    addBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.right().equalTo(self).offset(-sp(16));
        make.centerY().equalTo(self);
        make.size().equalTo(ui::Size{sp(32), sp(32)});
    });
    numLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.right().equalTo(layout::left(addBtn())).offset(-sp(9));
        make.centerY().equalTo(self);
        make.size().equalTo(ui::Size{sp(61), sp(32)});
    });
    reduceBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.right().equalTo(layout::left(numLab())).offset(-sp(9));
        make.centerY().equalTo(self);
        make.size().equalTo(ui::Size{sp(32), sp(32)});
    });
}
