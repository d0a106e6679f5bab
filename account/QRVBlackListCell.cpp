/*
 * Builds a blacklist table row. initWithStyle is the only way to construct one, because the
 * constructor needs a passkey for this class. It sets the cell's colours and creates the subviews,
 * then constrains them, in that order. A white tappable button covers the content view and sends
 * taps to QRVBusinessBaseCell::toDetails. That button holds the avatar, the name and signature
 * labels, a "解除" button and a delete button that starts hidden. The label texts and the avatar
 * image are fixed values.
 */
#include "account/QRVBlackListCell.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UIImageColor.h"

std::shared_ptr<QRVBlackListCell>
QRVBlackListCell::initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
    // The passkey can be created only where this class allows, so cells come only from this
    // factory.
    auto cell = std::make_shared<QRVBlackListCell>(foundation::Passkey<QRVBlackListCell>(), style,
                                                   reuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The content view's grey shows under each row as its separator.
    cell->contentView()->setBackgroundColor(Style::rowLine);
    cell->setBackgroundColor(ui::Color::clear());
    // createView must run first, because addAutoLayout constrains views against their superviews.
    cell->createView();
    cell->addAutoLayout();
    return cell;
}

std::shared_ptr<ui::Button> QRVBlackListCell::supBtn() {
    if (!supBtn_) {
        supBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        supBtn_->setBackgroundColor(ui::Color::white());
        supBtn_->addTarget(this, &QRVBusinessBaseCell::toDetails, ui::ControlEventTouchUpInside);
    }
    return supBtn_;
}

std::shared_ptr<ui::ImageView> QRVBlackListCell::icoView() {
    if (!icoView_) {
        // The avatar starts as an image in the accent colour. A radius of 25, half of its 50 side,
        // makes it a circle.
        icoView_ = std::make_shared<ui::ImageView>(UIImageColor::imageWithColor(Style::accent));
        icoView_->setCornerRadius(sp(25));
        icoView_->setClipsToBounds(true);
    }
    return icoView_;
}

std::shared_ptr<ui::Label> QRVBlackListCell::titleLab() {
    if (!titleLab_) {
        titleLab_ = std::make_shared<ui::Label>();
        titleLab_->setFont(Style::bodyFont());
        titleLab_->setTextColor(Style::darkText);
        titleLab_->setText("用户名称");
    }
    return titleLab_;
}

std::shared_ptr<ui::Label> QRVBlackListCell::autographLab() {
    if (!autographLab_) {
        autographLab_ = std::make_shared<ui::Label>();
        autographLab_->setFont(Style::noteFont());
        autographLab_->setTextColor(Style::secondaryText);
        autographLab_->setText("用户签名或者用户介绍");
    }
    return autographLab_;
}

std::shared_ptr<ui::Button> QRVBlackListCell::followBtn() {
    if (!followBtn_) {
        followBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        followBtn_->setBackgroundColor(Style::secondaryText);
        followBtn_->setTitle("解除", ui::ControlStateNormal);
        followBtn_->setTitleColor(ui::Color::white(), ui::ControlStateNormal);
        followBtn_->titleLabel()->setFont(Style::captionFont());
        // A radius of 12, half of the button's 24 height, gives round ends.
        followBtn_->setCornerRadius(sp(12));
        followBtn_->setClipsToBounds(true);
    }
    return followBtn_;
}

std::shared_ptr<ui::Button> QRVBlackListCell::deleteBtn() {
    if (!deleteBtn_) {
        deleteBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        deleteBtn_->setBackgroundColor(ui::Color::white());
        deleteBtn_->setBackgroundImage(ui::Image::named("button_close"), ui::ControlStateNormal);
        // Hidden from the start; nothing in this file shows it.
        deleteBtn_->setHidden(true);
    }
    return deleteBtn_;
}

void QRVBlackListCell::createView() {
    contentView()->addSubview(supBtn());
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             icoView(), titleLab(), autographLab(), followBtn(), deleteBtn()}) {
        supBtn()->addSubview(view);
    }
}

void QRVBlackListCell::addAutoLayout() {
    auto row = supBtn();
    row->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(contentView());
        // The button covers the whole content view except a sp(0.5) strip at the bottom.
        make.bottom().equalTo(contentView()).offset(-sp(0.5));
    });
    icoView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.centerY().equalTo(row);
        make.left().equalTo(row).offset(sp(18));
        make.size().equalTo(ui::Size{sp(50), sp(50)});
    });
    titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(row).offset(sp(22));
        make.left().equalTo(layout::right(icoView())).offset(sp(12));
        make.right().equalTo(layout::left(followBtn())).offset(sp(21));
    });
    autographLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(titleLab())).offset(sp(6));
        make.left().width().equalTo(titleLab());
        // The labels are chained from the row's top to its bottom: 22 + title + 6 + signature +
        // 18. The label heights therefore decide how tall the content must be.
        make.bottom().equalTo(row).offset(-sp(18));
    });
    followBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(row).offset(sp(25));
        make.right().equalTo(row).offset(-sp(12));
        // The button is sp(24) high with its top sp(25) down, so it ends sp(49) below the row's
        // top.
        make.size().equalTo(ui::Size{sp(61), sp(24)});
    });
    deleteBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.centerY().equalTo(row);
        make.right().equalTo(row).offset(-sp(28));
        make.size().equalTo(ui::Size{sp(17), sp(17)});
    });
}
