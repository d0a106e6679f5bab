/*
 * Builds the buyer block from a header view and four labels, each made on its first call with
 * sample text. create paints the view white and calls addSubViews. addSubViews adds all five views
 * before constraining them, because the constraints refer to siblings, and it uses
 * shared_from_this, so it runs only after make_shared. The views chain from top to bottom and the
 * last one is tied to the view's bottom, so the block's height comes from its content.
 */
#include "commerce/QRVOrderUserInfoView.h"

#include "commerce/TextLabel.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UIImageColor.h"
#include "shell/widgets/UILabelChangeLine.h"

std::shared_ptr<QRVOrderUserInfoView> QRVOrderUserInfoView::create() {
    auto view = std::make_shared<QRVOrderUserInfoView>(foundation::Passkey<QRVOrderUserInfoView>{});
    view->setBackgroundColor(ui::Color::white());
    view->addSubViews();
    return view;
}

std::shared_ptr<QRVTitleAndIcoView> QRVOrderUserInfoView::userNameView() {
    if (!userNameView_) {
        userNameView_ = QRVTitleAndIcoView::create();
        userNameView_->icoView()->setImage(UIImageColor::imageWithColor(Style::accent));
        userNameView_->titleLab()->setText("买家名称");
        userNameView_->autographLab()->setText("这是签名介绍");
        // The header's follow button is hidden; only its image, title and signature show.
        userNameView_->followBtn()->setHidden(true);
    }
    return userNameView_;
}

std::shared_ptr<ui::Label> QRVOrderUserInfoView::paragraph(const char* text) {
    auto label = TextLabel::make(text, Style::captionFont(), Style::secondaryText, 0);
    UILabelChangeLine::changeLineSpaceForLabel(label, sp(7));
    return label;
}

std::shared_ptr<ui::Label> QRVOrderUserInfoView::nameLab() {
    if (!nameLab_) {
        nameLab_ = TextLabel::make("买家真实姓名", Style::buttonFont(), Style::darkText);
        // The name keeps its width; the phone number takes what is left of the line.
        nameLab_->setContentHuggingPriority(ui::priority::defaultLow + 1, ui::Axis::Horizontal);
    }
    return nameLab_;
}

std::shared_ptr<ui::Label> QRVOrderUserInfoView::phoneLab() {
    if (!phoneLab_) {
        phoneLab_ = TextLabel::make("13412345678", Style::amountFont(), Style::darkText);
    }
    return phoneLab_;
}

std::shared_ptr<ui::Label> QRVOrderUserInfoView::addressLab() {
    if (!addressLab_) {
        addressLab_ = paragraph(
            "广东省深圳市南山区科技南路88号创新大厦B栋1206室，这就是我的收货地址别搞错了！");
    }
    return addressLab_;
}

std::shared_ptr<ui::Label> QRVOrderUserInfoView::remakLab() {
    if (!remakLab_) {
        remakLab_ = paragraph("备注备注备注备注，这就是我的备注，可能会有很多，现在不知道需不需要"
                              "限制用户的备注字数。");
    }
    return remakLab_;
}

void QRVOrderUserInfoView::addSubViews() {
    addSubview(userNameView());
    addSubview(nameLab());
    addSubview(phoneLab());
    addSubview(addressLab());
    addSubview(remakLab());

    auto self = shared_from_this();
    userNameView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(self);
        make.height().equalTo(sp(70));
    });
    nameLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(self).offset(sp(58));
        // The name has no top constraint of its own; it rides on the phone number's centre line.
        make.centerY().equalTo(phoneLab());
    });
    // Example of the height: 70 sp header, 15 sp gap, phone line, 15 sp gap, address, 16 sp gap,
    // remark and a 30 sp bottom margin. That is 146 sp plus the three text heights.
    phoneLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(userNameView())).offset(sp(15));
        make.left().equalTo(layout::right(nameLab())).offset(sp(14));
        make.right().equalTo(self).offset(-sp(22));
    });
    addressLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(phoneLab())).offset(sp(15));
        // The 58 sp left inset matches the name line, so the texts line up in one column.
        make.left().equalTo(self).offset(sp(58));
        make.right().equalTo(self).offset(-sp(22));
    });
    remakLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(addressLab())).offset(sp(16));
        make.left().equalTo(self).offset(sp(58));
        make.right().equalTo(self).offset(-sp(22));
        // This bottom closes the vertical chain; without it the block would get no height from its
        // content.
        make.bottom().equalTo(self).offset(-sp(30));
    });
}
