#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/collection/CollectionViewCell.h"
#include "platform/ui/views/Label.h"

#include <memory>

// One amount of the reward grid: a white pill with a grey outline and the amount centred in it.
class QRVMoneyCollectionCell : public ui::CollectionViewCell {
public:
    // The pill with its label in place.
    static std::shared_ptr<QRVMoneyCollectionCell> create();
    explicit QRVMoneyCollectionCell(foundation::Passkey<QRVMoneyCollectionCell>) {}
    std::string className() const override { return "QRVMoneyCollectionCell"; }

    std::shared_ptr<ui::Label> titleLab();
    void setTitleLab(std::shared_ptr<ui::Label> label) { titleLab_ = std::move(label); }

    // The label fills the cell.
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> titleLab_;
};
