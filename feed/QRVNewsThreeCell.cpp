/*
 * Stacks a title, a strip of three equal pictures and an information line on the card. The
 * pictures are children of imagesView, not of the card, so they are placed against the strip. The
 * information line is pinned to the card's bottom, which ties the card's height to the whole
 * stack.
 */
#include "feed/QRVNewsThreeCell.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"

void QRVNewsThreeCell::createView() {
    QRVBaseCell::createView();
    supBtn()->addSubview(cell_titleLab());
    supBtn()->addSubview(imagesView());
    imagesView()->addSubview(fistImage());
    imagesView()->addSubview(scendImage());
    imagesView()->addSubview(thirdImage());
    supBtn()->addSubview(informationLab());
}

void QRVNewsThreeCell::addAutoLayout() {
    QRVBaseCell::addAutoLayout();
    auto card = supBtn();
    auto strip = imagesView();
    cell_titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(card).offset(sp(15));
        make.left().equalTo(card).offset(sp(12));
        make.right().equalTo(card).offset(-sp(12));
    });
    strip->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(cell_titleLab())).offset(sp(12));
        make.left().equalTo(card).offset(sp(12));
        make.right().equalTo(card).offset(-sp(12));
        // All three pictures fill the strip from top to bottom, so this sp(73) sets their height
        // too.
        make.height().equalTo(sp(73));
    });
    fistImage()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The first picture fixes the shared width of sp(113); the second is centred on the strip
        // and the third is flush right, both matching that width. If the strip is 345 wide and
        // each picture 113, the two gaps are 3 each.
        make.top().bottom().left().equalTo(strip);
        make.width().equalTo(sp(113));
    });
    scendImage()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.centerX().top().bottom().equalTo(strip);
        make.width().equalTo(fistImage());
    });
    thirdImage()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().bottom().right().equalTo(strip);
        make.width().equalTo(fistImage());
    });
    informationLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(strip)).offset(sp(12));
        make.left().equalTo(card).offset(sp(12));
        make.right().equalTo(card).offset(-sp(12));
        // The card's height comes out as sp(15) + title + sp(12) + sp(73) + sp(12) + information +
        // sp(11).
        make.bottom().equalTo(card).offset(-sp(11));
    });
}
