/*
 * Builds a white row holding a masked text field and a 65 sp button. Only initWithPlaceholder can
 * make a row, through the passkey. It stores the placeholder and title before the accessors first
 * make the field and the button, because they read those strings only once. It then adds and
 * constrains both views.
 */
#include "account/QRVTextAndBtnView.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Label.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<QRVTextAndBtnView>
QRVTextAndBtnView::initWithPlaceholder(const std::string& placeholder,
                                       const std::string& btnTitle) {
    // The passkey keeps construction inside this factory, so every row gets its strings, subviews
    // and constraints.
    auto row = std::make_shared<QRVTextAndBtnView>(foundation::Passkey<QRVTextAndBtnView>());
    row->placeholderStr_ = placeholder;
    row->btnTitle_ = btnTitle;
    row->setBackgroundColor(ui::Color::white());
    row->addSubviews();
    row->layoutConstraint();
    return row;
}

std::shared_ptr<ui::TextField> QRVTextAndBtnView::textField() {
    if (!textField_) {
        textField_ = std::make_shared<ui::TextField>();
        textField_->setBackgroundColor(ui::Color::white());
        textField_->setPlaceholder(placeholderStr_);
        // Text entry is masked in every row, the code rows included.
        textField_->setSecureTextEntry(true);
    }
    return textField_;
}

std::shared_ptr<ui::Button> QRVTextAndBtnView::btn() {
    if (!btn_) {
        btn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        btn_->setTitle(btnTitle_, ui::ControlStateNormal);
        btn_->setTitleColor(Style::secondaryText, ui::ControlStateNormal);
        btn_->setBackgroundColor(ui::Color::white());
        btn_->titleLabel()->setFont(Style::detailFont());
    }
    return btn_;
}

void QRVTextAndBtnView::addSubviews() {
    addSubview(textField());
    addSubview(btn());
}

void QRVTextAndBtnView::layoutConstraint() {
    // This works because the factory already holds the row in a shared_ptr made by make_shared.
    auto self = shared_from_this();
    textField()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.left().equalTo(self).offset(sp(21));
        // The field ends 4 sp before the button, so it takes what is left: the row's width minus
        // 21 + 4 + 65 + 23 = 113 sp.
        make.right().equalTo(layout::left(btn())).offset(-sp(4));
    });
    btn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.right().equalTo(self).offset(-sp(23));
        make.width().equalTo(sp(65));
    });
}
