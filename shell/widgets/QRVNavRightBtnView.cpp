/*
 * Builds a row of three custom buttons anchored at the right edge. create adds and constrains
 * them, and each getter makes its button on first use. The right button sets the size and vertical
 * centre that the other two copy, and each of those sits sp(19) left of its neighbour.
 */
#include "shell/widgets/QRVNavRightBtnView.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"

std::shared_ptr<QRVNavRightBtnView> QRVNavRightBtnView::create() {
    auto row = std::make_shared<QRVNavRightBtnView>(foundation::Passkey<QRVNavRightBtnView>());
    row->addSubViews();
    return row;
}

std::shared_ptr<ui::Button> QRVNavRightBtnView::rightBtn() {
    if (!rightBtn_) {
        rightBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    }
    return rightBtn_;
}

std::shared_ptr<ui::Button> QRVNavRightBtnView::middleBtn() {
    if (!middleBtn_) {
        middleBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    }
    return middleBtn_;
}

std::shared_ptr<ui::Button> QRVNavRightBtnView::leftBtn() {
    if (!leftBtn_) {
        leftBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    }
    return leftBtn_;
}

void QRVNavRightBtnView::addSubViews() {
    addSubview(rightBtn());
    addSubview(middleBtn());
    addSubview(leftBtn());

    auto self = shared_from_this();
    // The row needs a width of at least sp(16), three sp(24) buttons and two sp(19) gaps for the
    // left button to stay inside its left edge.
    rightBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(24), sp(24)});
        make.centerY().equalTo(self);
        make.right().equalTo(self).offset(-sp(16));
    });
    middleBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.width().height().centerY().equalTo(rightBtn());
        make.right().equalTo(layout::left(rightBtn())).offset(-sp(19));
    });
    leftBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.width().height().centerY().equalTo(rightBtn());
        make.right().equalTo(layout::left(middleBtn())).offset(-sp(19));
    });
}
