/*
 * Places a picture of fixed width down the card's left side, with the title and the information
 * line to its right. The title is set to any number of lines and given a line spacing of sp(5)
 * before it is added.
 */
#include "feed/QRVNewsOneOrTwoCell.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/widgets/UILabelChangeLine.h"

void QRVNewsOneOrTwoCell::createView() {
    QRVBaseCell::createView();
    cell_titleLab()->setNumberOfLines(0);
    UILabelChangeLine::changeLineSpaceForLabel(cell_titleLab(), sp(5));
    supBtn()->addSubview(cell_titleLab());
    supBtn()->addSubview(informationLab());
    supBtn()->addSubview(fistImage());
}

void QRVNewsOneOrTwoCell::addAutoLayout() {
    QRVBaseCell::addAutoLayout();
    auto card = supBtn();
    fistImage()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(card).offset(sp(15));
        make.left().equalTo(card).offset(sp(12));
        // The picture is pinned sp(15) from the top and from the bottom, so it is as tall as the
        // card allows. The card's height comes from the text column: sp(26) + title + 6 +
        // information + sp(23).
        make.bottom().equalTo(card).offset(-sp(15));
        make.width().equalTo(sp(113));
    });
    cell_titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(card).offset(sp(26));
        make.left().equalTo(layout::right(fistImage())).offset(sp(11));
        make.right().equalTo(card).offset(-sp(12));
    });
    informationLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        // This gap of 6 is not passed through sp, unlike every other spacing in this row.
        make.top().equalTo(layout::bottom(cell_titleLab())).offset(6);
        make.left().equalTo(layout::right(fistImage())).offset(sp(11));
        make.right().equalTo(card).offset(-sp(12));
        make.bottom().equalTo(card).offset(-sp(23));
    });
}
