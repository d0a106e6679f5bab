#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

#include <memory>

// The quantity control of an order row: a decrease square, the count in a round-ended box and an
// increase square, set from its right edge and centred in its height; a tap changes nothing.
class QRVNumAddOrReduceView : public ui::View {
public:
    // `numBorderWidth` is the width of the count box's border.
    static std::shared_ptr<QRVNumAddOrReduceView> create(double numBorderWidth);
    QRVNumAddOrReduceView(foundation::Passkey<QRVNumAddOrReduceView>, double numBorderWidth);
    std::string className() const override { return "QRVNumAddOrReduceView"; }

    std::shared_ptr<ui::Button> addBtn();
    std::shared_ptr<ui::Label> numLab();
    std::shared_ptr<ui::Button> reduceBtn();

private:
    // An orange 32 sp square with no image and no action.
    static std::shared_ptr<ui::Button> makeCounterBtn();
    void addSubviews();

    double numBorderWidth_;
    std::shared_ptr<ui::Button> addBtn_;
    std::shared_ptr<ui::Label> numLab_;
    std::shared_ptr<ui::Button> reduceBtn_;
};
