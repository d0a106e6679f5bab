/*
 * Builds the basic-information form from placeholderArr_. viewDidLoad pins the lazily built scroll
 * area to mainView and then runs layoutConstraints. That method makes one field per placeholder
 * and places the fields and the save bar as one column. The fields are not kept in members, so
 * what is typed lives only in the field views.
 */
#include "publish/QRVReleaseEssentialInforVC.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "publish/ReleaseFormStyle.h"

std::shared_ptr<ui::ScrollView> QRVReleaseEssentialInforVC::myScView() {
    if (!myScView_) {
        myScView_ = ReleaseFormStyle::scrollArea();
    }
    return myScView_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVReleaseEssentialInforVC::preservationToolBar() {
    if (!preservationToolBar_) {
        preservationToolBar_ = QRVPayOrTabbarView::create();
        preservationToolBar_->leftLab()->setHidden(true);
        preservationToolBar_->leftBtn()->setHidden(true);
        preservationToolBar_->rightBtn()->setTitle("保存", ui::ControlStateNormal);
    }
    return preservationToolBar_;
}

void QRVReleaseEssentialInforVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("填写基本信息");
    mainView()->addSubview(myScView());
    myScView()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(mainView()); });
    layoutConstraints();
}

void QRVReleaseEssentialInforVC::layoutConstraints() {
    // With no placeholders, neither fields nor the save bar are added.
    if (placeholderArr_.empty()) {
        return;
    }
    std::vector<ReleaseFormStyle::Row> rows;
    for (const auto& placeholder : placeholderArr_) {
        auto field = ReleaseFormStyle::field(placeholder, 21);
        myScView()->addSubview(field);
        // Six placeholders give six field rows plus the bar, seven rows in all.
        rows.push_back({field, 0.5, 48});
    }
    // The bar hangs under the last field inside the area, so a long form scrolls with it.
    myScView()->addSubview(preservationToolBar());
    rows.push_back({preservationToolBar(), 0, 64});
    ReleaseFormStyle::layoutColumn(myScView(), rows);
}
