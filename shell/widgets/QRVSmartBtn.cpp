/*
 * Creates the icon-over-title button: the factory passes the title and icon name to
 * IconTitleButton and runs initialise, and this class's layoutConstraints override places the
 * parts. The setters change the icon and the text in place.
 */
#include "shell/widgets/QRVSmartBtn.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"

std::shared_ptr<QRVSmartBtn> QRVSmartBtn::initWithTitle(const std::string& title,
                                                        const std::string& icoName) {
    auto button = std::make_shared<QRVSmartBtn>(foundation::Passkey<QRVSmartBtn>(), title, icoName);
    button->initialise();
    return button;
}

void QRVSmartBtn::setTypeLabText(const std::string& text, const std::string& icoStr) {
    icoImg()->setImage(ui::Image::named(icoStr));
    typeLab()->setText(text);
}

void QRVSmartBtn::setTypeLabTitleColor(ui::Color color) {
    typeLab()->setTextColor(color);
}

void QRVSmartBtn::layoutConstraints() {
    auto self = shared_from_this();
    // The fixed 16 sp top, 58 sp icon, 13 sp gap and 10 sp bottom tie the button's height to the
    // title's: 97 sp plus the title's height.
    icoImg()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(58), sp(58)});
        make.top().equalTo(self).offset(sp(16));
        make.centerX().equalTo(self);
    });
    typeLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(icoImg())).offset(sp(13));
        make.centerX().equalTo(self);
        make.bottom().equalTo(self).offset(-sp(10));
    });
}
