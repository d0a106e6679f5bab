#include "shell/widgets/QRVSmartBtn.h"

#include "platform/layout/builder/ConstraintMaker.h"
#include "platform/ui/Screen.h"
#include "shell/widgets/UIImageColor.h"

using ui::sp;

QRVSmartBtn::QRVSmartBtn(std::string title, std::string icoName)
    : ui::Button(ui::ButtonType::Custom), ico_(std::move(icoName)), title_(std::move(title)) {}

std::shared_ptr<QRVSmartBtn> QRVSmartBtn::initWithTitle(const std::string& title,
                                                        const std::string& icoName) {
    auto button = std::make_shared<QRVSmartBtn>(title, icoName);
    auto white = UIImageColor::imageWithColor(ui::Color::white());
    button->setBackgroundImage(white, ui::ControlStateNormal);
    button->setBackgroundImage(white, ui::ControlStateHighlighted);
    button->setupView();
    button->bindReactive();
    return button;
}

std::shared_ptr<ui::ImageView> QRVSmartBtn::icoImg() {
    if (!icoImg_) {
        icoImg_ = std::make_shared<ui::ImageView>(ui::Image::named(ico_));
        icoImg_->setContentMode(ui::ContentMode::ScaleToFill);
    }
    return icoImg_;
}

std::shared_ptr<ui::Label> QRVSmartBtn::typeLab() {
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

void QRVSmartBtn::setTypeLabText(const std::string& text, const std::string& icoStr) {
    icoImg()->setImage(ui::Image::named(icoStr));
    typeLab()->setText(text);
}

void QRVSmartBtn::setTypeLabTitleColor(ui::Color color) {
    typeLab()->setTextColor(color);
}

void QRVSmartBtn::setupView() {
    addSubview(icoImg());
    addSubview(typeLab());

    auto self = shared_from_this();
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
