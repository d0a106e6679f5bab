/*
 * Builds a detail-page row whose views are created by lazy getters and constrained once at
 * construction. layoutSubviews then gives the multi-line title the wrap width that its constraints
 * allow, so the label's height matches its lines. The picture has only an orange fill and both
 * texts are fixed, so every row looks the same.
 */
#include "shell/widgets/QRVDetailsBottomCell.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UILabelChangeLine.h"

#include <algorithm>

namespace {

// The picture's inset from the left, top and bottom, and its width; the texts start kGap right of
// it and end kInset from the right.
constexpr double kInset = 15;
constexpr double kPicture = 73;
constexpr double kGap = 10;

} // namespace

QRVDetailsBottomCell::QRVDetailsBottomCell(foundation::Passkey<QRVDetailsBottomCell>,
                                           ui::TableViewCellStyle style,
                                           std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

std::shared_ptr<QRVDetailsBottomCell>
QRVDetailsBottomCell::initWithStyle(ui::TableViewCellStyle style,
                                    const std::string& reuseIdentifier) {
    // Views are added and constrained here once per cell; nothing in this file adds or removes
    // them afterwards.
    auto cell = std::make_shared<QRVDetailsBottomCell>(foundation::Passkey<QRVDetailsBottomCell>(),
                                                       style, reuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView()->setBackgroundColor(ui::Color::white());
    cell->setBackgroundColor(ui::Color::clear());
    cell->addAutoLayout();
    return cell;
}

std::shared_ptr<ui::ImageView> QRVDetailsBottomCell::icoImageView() {
    if (!icoImageView_) {
        icoImageView_ = std::make_shared<ui::ImageView>();
        // No image is set in this file, so until one is, the orange fill is what shows.
        icoImageView_->setBackgroundColor(Style::orange);
    }
    return icoImageView_;
}

std::shared_ptr<ui::Label> QRVDetailsBottomCell::titleLab() {
    if (!titleLab_) {
        titleLab_ = std::make_shared<ui::Label>();
        titleLab_->setFont(Style::bodyFont());
        titleLab_->setTextColor(Style::darkText);
        titleLab_->setNumberOfLines(0);
        titleLab_->setText("商品或服务或文章的名称，提供商品或服务统一的样式列表。");
        UILabelChangeLine::changeLineSpaceForLabel(titleLab_, sp(5));
    }
    return titleLab_;
}

std::shared_ptr<ui::Label> QRVDetailsBottomCell::userAndTimeLab() {
    if (!userAndTimeLab_) {
        userAndTimeLab_ = std::make_shared<ui::Label>();
        userAndTimeLab_->setFont(Style::detailFont());
        userAndTimeLab_->setTextColor(Style::disabledGrey);
        userAndTimeLab_->setNumberOfLines(1);
        userAndTimeLab_->setText("用户名    2017/05/20  13:53");
    }
    return userAndTimeLab_;
}

std::shared_ptr<ui::View> QRVDetailsBottomCell::bottomView() {
    if (!bottomView_) {
        bottomView_ = std::make_shared<ui::View>();
        bottomView_->setBackgroundColor(Style::pageBackground);
    }
    return bottomView_;
}

void QRVDetailsBottomCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // The title wraps at the width its constraints give it in this row, so that its height is
    // that of its lines there.
    if (titleLab_ && titleLab_->superview() == contentView()) {
        // For example, a 375 sp wide row gives 375 − (15 + 73 + 10 + 15) = 262 sp. The clamp keeps
        // a zero width before the first layout from turning negative.
        double width = contentView()->bounds().width() - sp(kInset + kPicture + kGap + kInset);
        titleLab_->setPreferredMaxLayoutWidth(std::max(width, 0.0));
    }
}

void QRVDetailsBottomCell::addAutoLayout() {
    auto content = contentView();
    content->addSubview(icoImageView());
    content->addSubview(titleLab());
    content->addSubview(userAndTimeLab());
    content->addSubview(bottomView());

    // In a 103 sp row the top and bottom insets leave 103 − 15 − 15 = 73 sp, equal to the width,
    // so the picture is square; a taller or shorter row stretches it.
    icoImageView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(content).offset(sp(kInset));
        make.top().equalTo(content).offset(sp(kInset));
        make.bottom().equalTo(content).offset(-sp(kInset));
        make.width().equalTo(sp(kPicture));
    });
    titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(layout::right(icoImageView())).offset(sp(kGap));
        // The title hangs 17 sp below the top and the user line sits 17 sp above the bottom;
        // neither label is constrained to the other.
        make.top().equalTo(content).offset(sp(17));
        make.right().equalTo(content).offset(-sp(kInset));
    });
    userAndTimeLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(layout::right(icoImageView())).offset(sp(kGap));
        make.bottom().equalTo(content).offset(-sp(17));
        make.right().equalTo(content).offset(-sp(kInset));
    });
    bottomView()->makeConstraints([&](layout::ConstraintMaker& make) {
        // A 0.5 sp grey line runs across the whole row at its foot. It lies inside the picture's
        // 15 sp bottom inset and separates this row from the next.
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(sp(0.5));
    });
}
