/*
 * Stacks the title, the picture and the information line in one column on the card, each inset by
 * sp(12) from both sides. The base card and line are added and placed first, through the base
 * calls.
 */
#include "feed/QRVNewsImgAndTitleCell.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"

void QRVNewsImgAndTitleCell::createView() {
    QRVBaseCell::createView();
    supBtn()->addSubview(cell_titleLab());
    supBtn()->addSubview(fistImage());
    supBtn()->addSubview(informationLab());
}

void QRVNewsImgAndTitleCell::addAutoLayout() {
    QRVBaseCell::addAutoLayout();
    auto card = supBtn();
    cell_titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(card).offset(sp(20));
        make.left().equalTo(card).offset(sp(12));
        make.right().equalTo(card).offset(-sp(12));
    });
    fistImage()->makeConstraints([&](layout::ConstraintMaker& make) {
        // Each view hangs from the bottom of the one above it with an sp(12) gap. The picture's
        // sp(175) is the only fixed height, and nothing pins the information line to the card's
        // bottom.
        make.top().equalTo(layout::bottom(cell_titleLab())).offset(sp(12));
        make.left().equalTo(card).offset(sp(12));
        make.right().equalTo(card).offset(-sp(12));
        make.height().equalTo(sp(175));
    });
    informationLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(fistImage())).offset(sp(12));
        make.left().equalTo(card).offset(sp(12));
        make.right().equalTo(card).offset(-sp(12));
    });
}
