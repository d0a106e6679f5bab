/*
 * Creates a QRVMineSmartBtn and lays out its parts. The factory builds it with the title and icon
 * name and calls initialise. layoutConstraints puts an sp(44) square icon sp(35) below the top,
 * centred, with the title sp(8) under it, spanning the full width down to the bottom.
 */
#include "shell/widgets/QRVMineSmartBtn.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"

std::shared_ptr<QRVMineSmartBtn> QRVMineSmartBtn::initWithTitle(const std::string& title,
                                                                const std::string& icoName) {
    auto button =
        std::make_shared<QRVMineSmartBtn>(foundation::Passkey<QRVMineSmartBtn>(), title, icoName);
    button->initialise();
    return button;
}

void QRVMineSmartBtn::layoutConstraints() {
    auto self = shared_from_this();
    icoImg()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(44), sp(44)});
        make.top().equalTo(self).offset(sp(35));
        make.centerX().equalTo(self);
    });
    typeLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(icoImg())).offset(sp(8));
        make.left().right().bottom().equalTo(self);
    });
}
