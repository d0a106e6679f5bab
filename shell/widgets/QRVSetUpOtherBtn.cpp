/*
 * Builds the settings-style row buttons. Each factory makes a plain white row, stores the strings
 * its kind of row needs in the optional fields, then runs the layout step for that kind. That step
 * adds the title and one companion view and constrains them. The views are made by their getters,
 * which read the stored strings only on first call, so the strings must be set before any getter
 * runs. layoutSubviews later keeps the wrapping value text's width in step with its laid-out
 * width.
 */
#include "shell/widgets/QRVSetUpOtherBtn.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

QRVSetUpOtherBtn::QRVSetUpOtherBtn(foundation::Passkey<QRVSetUpOtherBtn>)
    : ui::Button(ui::ButtonType::Custom) {}

std::shared_ptr<QRVSetUpOtherBtn> QRVSetUpOtherBtn::makeRow() {
    auto row = std::make_shared<QRVSetUpOtherBtn>(foundation::Passkey<QRVSetUpOtherBtn>());
    row->setAdjustsImageWhenHighlighted(false);
    row->setBackgroundColor(ui::Color::white());
    return row;
}

std::shared_ptr<QRVSetUpOtherBtn>
QRVSetUpOtherBtn::initWithTitleAndImage(const std::string& title,
                                        const std::optional<std::string>& image) {
    // The strings are stored before addSubViews because titleLab and meHeadImage read them only on
    // their first call; a getter run earlier would keep empty text.
    auto row = makeRow();
    row->titleStr_ = title;
    row->imageStr_ = image;
    row->addSubViews();
    return row;
}

std::shared_ptr<QRVSetUpOtherBtn>
QRVSetUpOtherBtn::initWithTitleAndLabStr(const std::string& title, const std::string& labStr) {
    auto row = makeRow();
    row->titleStr_ = title;
    row->subTitleStr_ = labStr;
    row->layoutMySubViews();
    return row;
}

std::shared_ptr<QRVSetUpOtherBtn>
QRVSetUpOtherBtn::initControlsWithTitle(const std::string& title) {
    auto row = makeRow();
    row->controlStr_ = title;
    row->layoutVC();
    return row;
}

std::shared_ptr<QRVSetUpOtherBtn>
QRVSetUpOtherBtn::initWithTitleAndMoreImage(const std::string& title, const std::string& image) {
    auto row = makeRow();
    row->moreImageTitleStr_ = title;
    row->moreImageStr_ = image;
    row->layoutMoreImage();
    return row;
}

std::shared_ptr<QRVSetUpOtherBtn>
QRVSetUpOtherBtn::initWithTopTitleStr(const std::string& topTitleStr,
                                      const std::string& bottomContentStr) {
    auto row = makeRow();
    row->titleStr_ = topTitleStr;
    row->subTitleStr_ = bottomContentStr;
    row->layoutTopAndBottom();
    return row;
}

std::shared_ptr<ui::Label> QRVSetUpOtherBtn::titleLab() {
    if (!titleLab_) {
        titleLab_ = std::make_shared<ui::Label>();
        titleLab_->setFont(Style::bodyFont());
        titleLab_->setTextColor(Style::darkText);
        // The text comes from whichever string the factory set. The switch row's title is checked
        // first, then the trailing-image row's title, which is shown grey, then the plain title,
        // or empty if none is set. For example, initWithTitleAndMoreImage sets only
        // moreImageTitleStr_, so its title is grey.
        if (controlStr_) {
            titleLab_->setText(*controlStr_);
        } else if (moreImageTitleStr_) {
            titleLab_->setText(*moreImageTitleStr_);
            titleLab_->setTextColor(Style::secondaryText);
        } else {
            titleLab_->setText(titleStr_.value_or(""));
        }
    }
    return titleLab_;
}

std::shared_ptr<ui::Label> QRVSetUpOtherBtn::subLab() {
    if (!subLab_) {
        subLab_ = std::make_shared<ui::Label>();
        subLab_->setFont(Style::captionFont());
        subLab_->setTextColor(Style::secondaryText);
        subLab_->setTextAlignment(ui::TextAlignment::Right);
        // Zero lines lets the value text wrap onto as many lines as it needs.
        subLab_->setNumberOfLines(0);
        subLab_->setText(subTitleStr_.value_or(""));
    }
    return subLab_;
}

std::shared_ptr<ui::ImageView> QRVSetUpOtherBtn::meHeadImage() {
    if (!meHeadImage_) {
        // Placed at 50 sp square, the 25 sp radius makes this image a circle.
        meHeadImage_ = std::make_shared<ui::ImageView>(ui::Image::named(imageStr_.value_or("")));
        meHeadImage_->setClipsToBounds(true);
        meHeadImage_->setCornerRadius(sp(25));
    }
    return meHeadImage_;
}

std::shared_ptr<ui::ImageView> QRVSetUpOtherBtn::moreImage() {
    if (!moreImage_) {
        moreImage_ = std::make_shared<ui::ImageView>(ui::Image::named(moreImageStr_.value_or("")));
        moreImage_->setBackgroundColor(ui::Color::white());
    }
    return moreImage_;
}

std::shared_ptr<ui::Switch> QRVSetUpOtherBtn::mySwitch() {
    if (!mySwitch_) {
        mySwitch_ = std::make_shared<ui::Switch>();
        mySwitch_->setOn(true);
        mySwitch_->setTintColor(Style::accent);
        mySwitch_->setOnTintColor(Style::accent);
    }
    return mySwitch_;
}

void QRVSetUpOtherBtn::layoutSubviews() {
    ui::Button::layoutSubviews();
    // A label of several lines wraps at the width the constraints gave it; a new width brings
    // another pass with the height of the text at that width.
    if (subLab_ && subLab_->superview().get() == this) {
        subLab_->setPreferredMaxLayoutWidth(subLab_->bounds().width());
    }
}

void QRVSetUpOtherBtn::addSubViews() {
    addSubview(titleLab());
    addSubview(meHeadImage());

    auto self = shared_from_this();
    titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The title is pinned to the row's full height, so the height the owner gives the row
        // decides the title's height.
        make.top().bottom().equalTo(self);
        make.left().equalTo(self).offset(sp(18));
    });
    if (imageStr_) {
        meHeadImage()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(ui::Size{sp(50), sp(50)});
            make.centerY().equalTo(self);
            make.right().equalTo(self).offset(-sp(15));
        });
    }
}

void QRVSetUpOtherBtn::layoutMySubViews() {
    addSubview(titleLab());
    addSubview(subLab());
    // The title keeps its text; the value takes the rest of the width and wraps in it.
    titleLab()->setContentHuggingPriority(ui::priority::defaultLow + 1, ui::Axis::Horizontal);
    titleLab()->setContentCompressionResistancePriority(ui::priority::defaultHigh + 1,
                                                        ui::Axis::Horizontal);

    auto self = shared_from_this();
    titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.centerY().equalTo(self);
        make.left().equalTo(self).offset(sp(17));
        // The title's right edge stays 47 sp left of the value's left edge. The value has no left
        // or width constraint, so its width comes from its text and gives way against this gap as
        // the priorities above decide.
        make.right().equalTo(layout::left(subLab())).offset(-sp(47));
    });
    subLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        // Aligned with the title's top, the value's first line sits beside the title and any
        // further lines run downwards. No bottom is set, so the value does not change the row's
        // height.
        make.top().equalTo(titleLab());
        make.right().equalTo(self).offset(-sp(19));
    });
}

void QRVSetUpOtherBtn::layoutVC() {
    addSubview(titleLab());
    addSubview(mySwitch());

    auto self = shared_from_this();
    titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.centerY().equalTo(self);
        make.left().equalTo(self).offset(sp(17));
    });
    mySwitch()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.right().equalTo(self).offset(-sp(14));
        // The switch has a fixed size of 44 x 23 sp, sits 14 sp in from the right and is centred
        // on the row's height.
        make.size().equalTo(ui::Size{sp(44), sp(23)});
        make.centerY().equalTo(self);
    });
}

void QRVSetUpOtherBtn::layoutMoreImage() {
    addSubview(titleLab());
    addSubview(moreImage());

    auto self = shared_from_this();
    titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.left().equalTo(self).offset(sp(15));
    });
    moreImage()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(25), sp(25)});
        make.centerY().equalTo(self);
        make.right().equalTo(self).offset(-sp(12));
    });
}

void QRVSetUpOtherBtn::layoutTopAndBottom() {
    addSubview(titleLab());
    addSubview(subLab());

    auto self = shared_from_this();
    titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(self).offset(sp(29));
        make.left().equalTo(self).offset(sp(17));
    });
    subLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The content starts 5 sp under the title and spans the row between 17 sp margins, and it
        // wraps within that width because numberOfLines is 0. Neither label is tied to the row's
        // bottom, so the row's height stays with its owner.
        make.top().equalTo(layout::bottom(titleLab())).offset(sp(5));
        make.left().equalTo(self).offset(sp(17));
        make.right().equalTo(self).offset(-sp(17));
    });
}
