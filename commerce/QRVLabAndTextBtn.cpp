/*
 * Builds a form row as a button holding a title label and a text field. The factory sets a white
 * background image, then createView adds both subviews and addAutoLayout pins them. These steps
 * run after make_shared because addAutoLayout calls shared_from_this, which works only once the
 * row is owned by a shared_ptr. Each getter creates its view on the first call and returns that
 * same view afterwards, so every step works on the same pair.
 */
#include "commerce/QRVLabAndTextBtn.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UIImageColor.h"

QRVLabAndTextBtn::QRVLabAndTextBtn(foundation::Passkey<QRVLabAndTextBtn>, std::string title,
                                   std::string placeholderStr)
    : ui::Button(ui::ButtonType::Custom), title_(std::move(title)),
      placeholderStr_(std::move(placeholderStr)) {}

// The details text becomes the field's placeholder, not its text, so the field starts empty.
std::shared_ptr<QRVLabAndTextBtn> QRVLabAndTextBtn::initWithTitle(const std::string& title,
                                                                  const std::string& detailsText) {
    auto row = std::make_shared<QRVLabAndTextBtn>(foundation::Passkey<QRVLabAndTextBtn>{}, title,
                                                  detailsText);
    // A white one-colour image is set for the normal state only; no other state gets an image
    // here.
    row->setBackgroundImage(UIImageColor::imageWithColor(ui::Color::white()),
                            ui::ControlStateNormal);
    row->createView();
    row->addAutoLayout();
    return row;
}

std::shared_ptr<ui::Label> QRVLabAndTextBtn::titleLab() {
    if (!titleLab_) {
        titleLab_ = std::make_shared<ui::Label>();
        titleLab_->setFont(Style::bodyFont());
        titleLab_->setTextColor(Style::secondaryText);
        titleLab_->setText(title_);
        // The title keeps its whole text; the field takes what is left.
        titleLab_->setContentHuggingPriority(ui::priority::defaultHigh + 1, ui::Axis::Horizontal);
        titleLab_->setContentCompressionResistancePriority(ui::priority::defaultHigh + 1,
                                                           ui::Axis::Horizontal);
    }
    return titleLab_;
}

std::shared_ptr<ui::TextField> QRVLabAndTextBtn::detailsTf() {
    if (!detailsTf_) {
        detailsTf_ = std::make_shared<ui::TextField>();
        detailsTf_->setTextAlignment(ui::TextAlignment::Right);
        detailsTf_->setTextColor(Style::disabledGrey);
        detailsTf_->setFont(Style::captionFont());
        detailsTf_->setPlaceholder(placeholderStr_);
        detailsTf_->setContentHuggingPriority(ui::priority::defaultLow, ui::Axis::Horizontal);
        detailsTf_->setContentCompressionResistancePriority(ui::priority::defaultLow,
                                                            ui::Axis::Horizontal);
    }
    return detailsTf_;
}

void QRVLabAndTextBtn::createView() {
    addSubview(titleLab());
    addSubview(detailsTf());
}

// Example on a 375 sp wide row with a 100 sp title: the title spans 17 to 117, the field starts 2
// sp later at 119 and ends 19 sp from the right at 356, so the field is 237 sp wide.
void QRVLabAndTextBtn::addAutoLayout() {
    auto self = shared_from_this();
    titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(self).offset(sp(17));
        make.top().bottom().equalTo(self);
    });
    detailsTf()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(layout::right(titleLab())).offset(sp(2));
        make.right().equalTo(self).offset(-sp(19));
        make.top().bottom().equalTo(self);
    });
}
