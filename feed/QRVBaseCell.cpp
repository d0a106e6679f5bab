/*
 * Builds the parts every news row shares and sends a tap on the card to the delegate. setUp runs
 * once, from built: it clears the selection look and the backgrounds, then calls the virtual
 * createView and addAutoLayout, so a style's overrides run after the base has added and placed the
 * card and the line. Each view getter makes its view on the first call and returns that same view
 * after, so a style's createView and addAutoLayout both get the one instance.
 */
#include "feed/QRVBaseCell.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

// Stands in for a picture with a plain block of the given colour; the three picture getters differ
// only in the colour they pass.
std::shared_ptr<ui::ImageView> colourImage(ui::Color colour) {
    auto image = std::make_shared<ui::ImageView>();
    image->setBackgroundColor(colour);
    return image;
}

} // namespace

QRVBaseCell::QRVBaseCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

// addAutoLayout constrains views against the card and the content view, so createView must have
// added them first.
void QRVBaseCell::setUp() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(ui::Color::clear());
    setBackgroundColor(ui::Color::clear());
    createView();
    addAutoLayout();
    bindReactive();
}

// Every style's card targets toDetails; reportsTap then decides whether the tap goes any further.
std::shared_ptr<ui::Button> QRVBaseCell::supBtn() {
    if (!supBtn_) {
        supBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        supBtn_->setBackgroundColor(ui::Color::white());
        supBtn_->addTarget(this, &QRVBaseCell::toDetails, ui::ControlEventTouchUpInside);
    }
    return supBtn_;
}

std::shared_ptr<ui::Label> QRVBaseCell::cell_titleLab() {
    if (!cell_titleLab_) {
        cell_titleLab_ = std::make_shared<ui::Label>();
        cell_titleLab_->setText("房价啥飞机设计开发的积分卡疯范德萨附近发送卡链接发到");
        cell_titleLab_->setFont(Style::nameFont());
        cell_titleLab_->setTextColor(Style::darkText);
    }
    return cell_titleLab_;
}

std::shared_ptr<ui::Label> QRVBaseCell::informationLab() {
    if (!informationLab_) {
        informationLab_ = std::make_shared<ui::Label>();
        informationLab_->setText("等级沙发刷卡缴费但是开");
        informationLab_->setFont(Style::noteFont());
        informationLab_->setTextColor(Style::disabledGrey);
    }
    return informationLab_;
}

std::shared_ptr<ui::ImageView> QRVBaseCell::fistImage() {
    if (!fistImage_) {
        fistImage_ = colourImage(Style::accent);
    }
    return fistImage_;
}

std::shared_ptr<ui::ImageView> QRVBaseCell::scendImage() {
    if (!scendImage_) {
        scendImage_ = colourImage(Style::badge);
    }
    return scendImage_;
}

std::shared_ptr<ui::ImageView> QRVBaseCell::thirdImage() {
    if (!thirdImage_) {
        thirdImage_ = colourImage(Style::moneyText);
    }
    return thirdImage_;
}

std::shared_ptr<ui::View> QRVBaseCell::imagesView() {
    if (!imagesView_) {
        imagesView_ = std::make_shared<ui::View>();
    }
    return imagesView_;
}

std::shared_ptr<ui::View> QRVBaseCell::bottomView() {
    if (!bottomView_) {
        bottomView_ = std::make_shared<ui::View>();
        bottomView_->setBackgroundColor(Style::rowLine);
    }
    return bottomView_;
}

void QRVBaseCell::createView() {
    contentView()->addSubview(supBtn());
    contentView()->addSubview(bottomView());
}

void QRVBaseCell::addAutoLayout() {
    auto content = contentView();
    supBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The top inset of 1 leaves a strip of the clear row background above the card, which
        // separates one card from the next.
        make.edges().equalTo(content).insets({1, 0, 0, 0});
    });
    bottomView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        // With height 0 the line takes part in layout but takes up no space.
        make.height().equalTo(0);
    });
}

// Styles that keep the default reportsTap of false stop here. The delegate is held weakly, so once
// the receiver is released the tap does nothing. The model is passed on as it is, even when it was
// never set.
void QRVBaseCell::toDetails() {
    if (!reportsTap()) {
        return;
    }
    if (auto receiver = delegate()) {
        receiver->clickNewsWithId(model_);
    }
}
