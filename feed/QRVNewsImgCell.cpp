/*
 * Adds one picture to the card, sp(15) below its top, inset sp(12) from each side and sp(175)
 * high, after the base has added the card and the line.
 */
#include "feed/QRVNewsImgCell.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"

void QRVNewsImgCell::createView() {
    QRVBaseCell::createView();
    supBtn()->addSubview(fistImage());
}

void QRVNewsImgCell::addAutoLayout() {
    QRVBaseCell::addAutoLayout();
    auto card = supBtn();
    fistImage()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(card).offset(sp(15));
        make.left().equalTo(card).offset(sp(12));
        make.right().equalTo(card).offset(-sp(12));
        make.height().equalTo(sp(175));
    });
}
