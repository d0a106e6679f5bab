/*
 * Builds the author header. The factory makes a white view and runs setupView, which adds the head
 * image, name, signature and follow pill and constrains them to the header and to each other. Each
 * part is made by its getter on first call and reused afterwards, so setupView and any later
 * caller share the same views. The header's own height is not set here; it comes from its holder
 * and is shared between the two text lines.
 */
#include "shell/widgets/QRVTitleAndIcoView.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<QRVTitleAndIcoView> QRVTitleAndIcoView::create() {
    auto header = std::make_shared<QRVTitleAndIcoView>(foundation::Passkey<QRVTitleAndIcoView>());
    header->setBackgroundColor(ui::Color::white());
    header->setupView();
    return header;
}

std::shared_ptr<ui::ImageView> QRVTitleAndIcoView::icoView() {
    if (!icoView_) {
        icoView_ = std::make_shared<ui::ImageView>();
        // A 17.5 sp radius is half the side of the 35 sp square set in setupView, so the image
        // shows as a circle.
        icoView_->setCornerRadius(sp(17.5));
        icoView_->setClipsToBounds(true);
    }
    return icoView_;
}

std::shared_ptr<ui::Label> QRVTitleAndIcoView::titleLab() {
    if (!titleLab_) {
        titleLab_ = std::make_shared<ui::Label>();
        titleLab_->setTextColor(Style::darkText);
        titleLab_->setFont(Style::nameFont());
        // When the header is too low for both lines, the signature gives way.
        titleLab_->setContentHuggingPriority(ui::priority::defaultLow + 1, ui::Axis::Vertical);
        titleLab_->setContentCompressionResistancePriority(ui::priority::defaultHigh + 1,
                                                           ui::Axis::Vertical);
    }
    return titleLab_;
}

std::shared_ptr<ui::Label> QRVTitleAndIcoView::autographLab() {
    if (!autographLab_) {
        autographLab_ = std::make_shared<ui::Label>();
        autographLab_->setTextColor(Style::secondaryText);
        autographLab_->setFont(Style::noteFont());
    }
    return autographLab_;
}

std::shared_ptr<ui::Button> QRVTitleAndIcoView::followBtn() {
    if (!followBtn_) {
        followBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        followBtn_->setBackgroundColor(Style::accent);
        followBtn_->setTitleColor(ui::Color::white(), ui::ControlStateNormal);
        followBtn_->titleLabel()->setFont(Style::captionFont());
        // A 12 sp radius is half the 24 sp height set in setupView, which gives the pill round
        // ends.
        followBtn_->setCornerRadius(sp(12));
        followBtn_->setClipsToBounds(true);
    }
    return followBtn_;
}

void QRVTitleAndIcoView::setupView() {
    addSubview(icoView());
    addSubview(titleLab());
    addSubview(autographLab());
    addSubview(followBtn());

    auto self = shared_from_this();
    icoView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(35), sp(35)});
        make.top().equalTo(self).offset(sp(20));
        make.left().equalTo(self).offset(sp(12));
    });
    titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(self).offset(sp(22));
        make.left().equalTo(layout::right(icoView())).offset(sp(12));
        make.right().equalTo(layout::left(followBtn())).offset(sp(21));
    });
    autographLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(titleLab())).offset(sp(5));
        make.left().width().equalTo(titleLab());
        // The name starts 22 sp down, and the signature starts 5 sp below it and ends 18 sp above
        // the header's bottom. Both lines therefore show in full only when the header is at least
        // 45 sp plus their two heights. The zero lower bound lets the signature shrink to nothing.
        make.bottom().equalTo(self).offset(-sp(18));
        make.height().greaterThanOrEqualTo(0);
    });
    followBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(61), sp(24)});
        make.top().equalTo(self).offset(sp(25));
        make.right().equalTo(self).offset(-sp(12));
    });
}
