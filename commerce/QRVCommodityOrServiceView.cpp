/*
 * Builds the commodity header. create makes the view through its passkey, then setupView adds the
 * picture and title and constrains them. This happens after construction because setupView calls
 * shared_from_this, which works only once a shared_ptr owns the object. The title has no top or
 * bottom constraint, so its height comes from its text. layoutSubviews feeds it its laid-out width
 * so that wrapped text gets the matching height.
 */
#include "commerce/QRVCommodityOrServiceView.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UIImageColor.h"
#include "shell/widgets/UILabelChangeLine.h"

std::shared_ptr<QRVCommodityOrServiceView> QRVCommodityOrServiceView::create(Alignment alignment) {
    auto view = std::make_shared<QRVCommodityOrServiceView>(
        foundation::Passkey<QRVCommodityOrServiceView>{});
    // Any value other than Leading gives the Standard 59 sp.
    view->setupView(alignment == Alignment::Leading ? sp(12) : sp(59));
    return view;
}

std::shared_ptr<ui::ImageView> QRVCommodityOrServiceView::icoImageView() {
    if (!icoImageView_) {
        icoImageView_ = std::make_shared<ui::ImageView>();
    }
    return icoImageView_;
}

std::shared_ptr<ui::Label> QRVCommodityOrServiceView::titleLab() {
    if (!titleLab_) {
        titleLab_ = std::make_shared<ui::Label>();
        titleLab_->setFont(Style::bodyFont());
        titleLab_->setTextColor(Style::darkText);
        titleLab_->setNumberOfLines(0);
    }
    return titleLab_;
}

void QRVCommodityOrServiceView::showPlaceholderItem() {
    icoImageView()->setImage(UIImageColor::imageWithColor(Style::orange));
    titleLab()->setText("商品或服务的名称，提供商品或服务统一的样式列表。");
    UILabelChangeLine::changeLineSpaceForLabel(titleLab(), sp(7));
    // Touches then go to whatever holds the header, such as the order card's button.
    setUserInteractionEnabled(false);
}

void QRVCommodityOrServiceView::layoutSubviews() {
    ui::View::layoutSubviews();
    // The title wraps at the width the constraints gave it; a new width brings another pass
    // with the text's height at that width.
    if (titleLab_ && titleLab_->superview().get() == this) {
        titleLab_->setPreferredMaxLayoutWidth(titleLab_->bounds().width());
    }
}

void QRVCommodityOrServiceView::setupView(double pictureLeft) {
    addSubview(icoImageView());
    addSubview(titleLab());

    auto self = shared_from_this();
    icoImageView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.width().equalTo(sp(73));
        make.top().bottom().equalTo(self);
        make.left().equalTo(self).offset(pictureLeft);
    });
    titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(layout::right(icoImageView())).offset(sp(13));
        make.right().equalTo(self).offset(-sp(16));
        // Centred on the picture, a title taller than the view spills above and below it, because
        // nothing bounds its height.
        make.centerY().equalTo(icoImageView());
    });
}
