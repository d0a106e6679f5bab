/*
 * Makes the amount cell. create styles it as a white box with 15 sp rounded corners and a 1 sp
 * grey border, then adds the label, which layoutSubviews stretches over the whole cell.
 */
#include "commerce/QRVMoneyCollectionCell.h"

#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<QRVMoneyCollectionCell> QRVMoneyCollectionCell::create() {
    auto cell =
        std::make_shared<QRVMoneyCollectionCell>(foundation::Passkey<QRVMoneyCollectionCell>());
    cell->setBackgroundColor(ui::Color::white());
    cell->setCornerRadius(sp(15));
    cell->setClipsToBounds(true);
    cell->setBorderWidth(sp(1));
    cell->setBorderColor(Style::secondaryText);
    cell->addSubview(cell->titleLab());
    return cell;
}

std::shared_ptr<ui::Label> QRVMoneyCollectionCell::titleLab() {
    if (!titleLab_) {
        titleLab_ = std::make_shared<ui::Label>();
        titleLab_->setTextColor(Style::darkText);
        titleLab_->setFont(Style::captionFont());
        titleLab_->setTextAlignment(ui::TextAlignment::Center);
    }
    return titleLab_;
}

void QRVMoneyCollectionCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    // This runs on each layout pass, so the label follows any size given to the cell.
    titleLab()->setFrame(bounds());
}
