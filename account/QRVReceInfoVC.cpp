/*
 * Builds three tappable rows, each created once by its accessor, and stacks the address row at 78
 * high over the name and phone rows at 48.
 */
#include "account/QRVReceInfoVC.h"

#include "account/QRVSetUpForMoreVC.h"
#include "account/QRVSetUpForOneVC.h"
#include "account/SettingsRows.h"
#include "shell/ScaledPoints.h"
#include "shell/widgets/UILabelChangeLine.h"

std::shared_ptr<QRVSetUpOtherBtn> QRVReceInfoVC::addressBtn() {
    if (!addressBtn_) {
        addressBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr(
            "地址", "浙江省杭州市西湖区文三路一百号，晴岚大厦十二层一二零六室前台代收件");
        // The address value gets 9 sp line spacing, and tapping it opens the multi-line editor,
        // which allows 80 characters for the title "地址".
        UILabelChangeLine::changeLineSpaceForLabel(addressBtn_->subLab(), sp(9));
        QRVSetUpEditorVC::pushOnTap<QRVSetUpForMoreVC>(addressBtn_, *this);
    }
    return addressBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVReceInfoVC::nameBtn() {
    if (!nameBtn_) {
        nameBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr("姓名", "林小岚");
        // Name and phone open the one-line editor, whose title-based maximum is 10 for both.
        QRVSetUpEditorVC::pushOnTap<QRVSetUpForOneVC>(nameBtn_, *this);
    }
    return nameBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVReceInfoVC::phoneBtn() {
    if (!phoneBtn_) {
        phoneBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr("电话", "12345678901");
        QRVSetUpEditorVC::pushOnTap<QRVSetUpForOneVC>(phoneBtn_, *this);
    }
    return phoneBtn_;
}

void QRVReceInfoVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("收货信息");
    for (const auto& row : {addressBtn(), nameBtn(), phoneBtn()}) {
        mainView()->addSubview(row);
    }
    layoutConstraints();
}

void QRVReceInfoVC::layoutConstraints() {
    SettingsRows::stack(mainView(), {{addressBtn(), 78}, {nameBtn(), 48}, {phoneBtn(), 48}});
}
