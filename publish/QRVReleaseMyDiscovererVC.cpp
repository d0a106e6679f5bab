/*
 * Builds the "我有发现" screen on the cover base. After the base viewDidLoad places the scroll area,
 * it hides the bar's left button and titles the right one. It then adds the cover, title field,
 * author field, content row and bar in that order, lays them out as one column and binds. Each of
 * its own three views is built on first access unless a setter supplied it.
 */
#include "publish/QRVReleaseMyDiscovererVC.h"

#include "publish/ReleaseFormStyle.h"

std::shared_ptr<ui::TextField> QRVReleaseMyDiscovererVC::storeName() {
    if (!storeName_) {
        storeName_ = ReleaseFormStyle::field("标题", 17);
    }
    return storeName_;
}

std::shared_ptr<ui::TextField> QRVReleaseMyDiscovererVC::personInChargeName() {
    if (!personInChargeName_) {
        personInChargeName_ = ReleaseFormStyle::field("作者", 17);
    }
    return personInChargeName_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVReleaseMyDiscovererVC::detailsBtn() {
    if (!detailsBtn_) {
        // The row opens the content editor through contentClick.
        detailsBtn_ = contentRow("填写内容");
    }
    return detailsBtn_;
}

void QRVReleaseMyDiscovererVC::viewDidLoad() {
    QRVReleaseCoverVC::viewDidLoad();
    setTitle("我有发现");
    confirmView()->leftBtn()->setHidden(true);
    confirmView()->rightBtn()->setTitle("确定", ui::ControlStateNormal);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             bigImageViewBtn(), storeName(), personInChargeName(), detailsBtn(), confirmView()}) {
        myScView()->addSubview(view);
    }
    layoutConstraints();
    bindReactive();
}

void QRVReleaseMyDiscovererVC::layoutConstraints() {
    ReleaseFormStyle::layoutColumn(myScView(), {{bigImageViewBtn(), 0, 187},
                                                {storeName(), 0, 65},
                                                {personInChargeName(), 0.5, 65},
                                                {detailsBtn(), 10, 64},
                                                {confirmView(), 0, 64}});
}
