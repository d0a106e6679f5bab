/*
 * Makes the money screens' dark band and the balance label, and pins the label to the band. The
 * caller adds both views to its hierarchy and gives the band its height.
 */
#include "commerce/BalanceBand.h"

#include "commerce/TextLabel.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<ui::View> BalanceBand::band() {
    auto view = std::make_shared<ui::View>();
    view->setBackgroundColor(Style::darkText);
    return view;
}

std::shared_ptr<ui::Label> BalanceBand::balanceLabel() {
    return TextLabel::make("\u00a5 150.00", Style::balanceFont(), Style::moneyText);
}

void BalanceBand::placeBalance(const std::shared_ptr<ui::Label>& label,
                               const std::shared_ptr<ui::View>& band) {
    label->makeConstraints([&](layout::ConstraintMaker& make) {
        make.centerY().equalTo(band);
        // The left offset and the label's font size both go through sp, so they scale together.
        make.left().equalTo(band).offset(sp(62));
    });
}
