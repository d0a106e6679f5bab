/*
 * Builds a payment row as a button with an icon and a title. The factory paints the row white and
 * calls addSubviews after make_shared, because that step needs shared_from_this. The icon and
 * title are made on the first getter call, from the names given to the constructor, and then kept.
 */
#include "commerce/QRVPayBtn.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

QRVPayBtn::QRVPayBtn(foundation::Passkey<QRVPayBtn>, std::string icoStr, std::string titleStr)
    : ui::Button(ui::ButtonType::Custom), icoStr_(std::move(icoStr)),
      titleStr_(std::move(titleStr)) {}

std::shared_ptr<QRVPayBtn> QRVPayBtn::initWithIcoStr(const std::string& icoStr,
                                                     const std::string& titleStr) {
    auto row = std::make_shared<QRVPayBtn>(foundation::Passkey<QRVPayBtn>{}, icoStr, titleStr);
    row->setBackgroundColor(ui::Color::white());
    row->addSubviews();
    return row;
}

std::shared_ptr<ui::ImageView> QRVPayBtn::icoImg() {
    if (!icoImg_) {
        icoImg_ = std::make_shared<ui::ImageView>(ui::Image::named(icoStr_));
        // 29 sp is half of the 58 sp icon size, so the clipped icon is a circle.
        icoImg_->setCornerRadius(sp(29));
        icoImg_->setClipsToBounds(true);
    }
    return icoImg_;
}

std::shared_ptr<ui::Label> QRVPayBtn::titleLab() {
    if (!titleLab_) {
        titleLab_ = std::make_shared<ui::Label>();
        titleLab_->setFont(Style::buttonFont());
        titleLab_->setTextColor(Style::secondaryText);
        titleLab_->setText(titleStr_);
    }
    return titleLab_;
}

void QRVPayBtn::addSubviews() {
    addSubview(icoImg());
    addSubview(titleLab());

    auto self = shared_from_this();
    icoImg()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(58), sp(58)});
        make.centerY().equalTo(self);
        make.left().equalTo(self).offset(sp(17));
    });
    titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.centerY().equalTo(self);
        // Both views sit on the row's vertical centre; the row's height is left to its owner.
        make.left().equalTo(layout::right(icoImg())).offset(sp(20));
    });
}
