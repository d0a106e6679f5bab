#include "shell/widgets/QRVMineSmartBtn.h"

#include "platform/layout/builder/ConstraintMaker.h"
#include "platform/ui/Screen.h"
#include "shell/widgets/UIImageColor.h"

using ui::sp;

QRVMineSmartBtn::QRVMineSmartBtn(std::string title, std::string icoName)
    : ui::Button(ui::ButtonType::Custom), ico_(std::move(icoName)), title_(std::move(title)) {}

std::shared_ptr<QRVMineSmartBtn> QRVMineSmartBtn::initWithTitle(const std::string& title,
                                                                const std::string& icoName) {
    auto button = std::make_shared<QRVMineSmartBtn>(title, icoName);
    auto white = UIImageColor::imageWithColor(ui::Color::white());
    button->setBackgroundImage(white, ui::ControlStateNormal);
    button->setBackgroundImage(white, ui::ControlStateHighlighted);
    button->setupView();
    button->bindReactive();
    return button;
}

std::shared_ptr<ui::ImageView> QRVMineSmartBtn::icoImg() {
    if (!icoImg_) {
        icoImg_ = std::make_shared<ui::ImageView>(ui::Image::named(ico_));
        icoImg_->setContentMode(ui::ContentMode::ScaleToFill);
    }
    return icoImg_;
}

std::shared_ptr<ui::Label> QRVMineSmartBtn::typeLab() {
    if (!typeLab_) {
        typeLab_ = std::make_shared<ui::Label>();
        typeLab_->setFont(ui::Font::systemFont(sp(13)));
        typeLab_->setText(title_);
        typeLab_->setTextAlignment(ui::TextAlignment::Center);
        typeLab_->setTextColor(ui::Color::grey(136));
        typeLab_->setNumberOfLines(1);
    }
    return typeLab_;
}

void QRVMineSmartBtn::setupView() {
    addSubview(icoImg());
    addSubview(typeLab());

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
