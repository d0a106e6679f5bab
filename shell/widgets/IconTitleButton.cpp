/*
 * A base for buttons that show an icon above a title. The constructor only stores the title and
 * the icon name. initialise then sets the white faces, adds the lazily made image and label, and
 * hands their placement to the subclass.
 */
#include "shell/widgets/IconTitleButton.h"

#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UIImageColor.h"

IconTitleButton::IconTitleButton(std::string title, std::string icoName)
    : ui::Button(ui::ButtonType::Custom), ico_(std::move(icoName)), title_(std::move(title)) {}

// Kept out of the constructor because setupView reaches the pure virtual layoutConstraints, which
// cannot dispatch to a subclass while the base is being constructed.
void IconTitleButton::initialise() {
    auto white = UIImageColor::imageWithColor(ui::Color::white());
    // Resting and pressed states use the same white image, so a tap does not change the face.
    setBackgroundImage(white, ui::ControlStateNormal);
    setBackgroundImage(white, ui::ControlStateHighlighted);
    setupView();
    bindReactive();
}

std::shared_ptr<ui::ImageView> IconTitleButton::icoImg() {
    // Made on the first call, so a view given earlier through setIcoImg is used instead. The image
    // is looked up by the stored icon name and stretched to the view's frame.
    if (!icoImg_) {
        icoImg_ = std::make_shared<ui::ImageView>(ui::Image::named(ico_));
        icoImg_->setContentMode(ui::ContentMode::ScaleToFill);
    }
    return icoImg_;
}

std::shared_ptr<ui::Label> IconTitleButton::typeLab() {
    if (!typeLab_) {
        typeLab_ = std::make_shared<ui::Label>();
        typeLab_->setFont(Style::captionFont());
        typeLab_->setText(title_);
        typeLab_->setTextAlignment(ui::TextAlignment::Center);
        typeLab_->setTextColor(Style::secondaryText);
        typeLab_->setNumberOfLines(1);
    }
    return typeLab_;
}

void IconTitleButton::setupView() {
    addSubview(icoImg());
    addSubview(typeLab());
    layoutConstraints();
}
