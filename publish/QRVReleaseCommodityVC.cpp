/*
 * Builds the commodity-or-service publish screen on the cover base. viewDidLoad runs the base
 * first so the scroll area exists, then adds the cover, the basic-information row, the content row
 * and the bar into it in that order, lays them out as one column and binds. The two rows are built
 * on first access unless a setter supplied them. essentialClick picks the form's fields from the
 * title.
 */
#include "publish/QRVReleaseCommodityVC.h"

#include "publish/ReleaseFormStyle.h"

std::shared_ptr<QRVSetUpOtherBtn> QRVReleaseCommodityVC::essentialInformationBtn() {
    if (!essentialInformationBtn_) {
        essentialInformationBtn_ = essentialRow();
    }
    return essentialInformationBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVReleaseCommodityVC::contentBtn() {
    if (!contentBtn_) {
        contentBtn_ = contentRow("内容已填写 点击修改");
    }
    return contentBtn_;
}

void QRVReleaseCommodityVC::viewDidLoad() {
    QRVReleaseCoverVC::viewDidLoad();
    setTitle(commodityOrSeverceTitle_);
    confirmView()->rightBtn()->setTitle("发布", ui::ControlStateNormal);
    confirmView()->leftBtn()->setTitle("预览", ui::ControlStateNormal);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             bigImageViewBtn(), essentialInformationBtn(), contentBtn(), confirmView()}) {
        myScView()->addSubview(view);
    }
    layoutConstraints();
    bindReactive();
}

void QRVReleaseCommodityVC::layoutConstraints() {
    ReleaseFormStyle::layoutColumn(myScView(), {{bigImageViewBtn(), 0, 187},
                                                {essentialInformationBtn(), 12, 64},
                                                {contentBtn(), 0.5, 64},
                                                {confirmView(), 0, 64}});
}

void QRVReleaseCommodityVC::essentialClick() {
    // Only an exact match adds "运费"; any other title, including an empty one, gets the five-field
    // list.
    if (commodityOrSeverceTitle_ == "发布商品") {
        pushEssentialInfor({"标题", "价格", "单位", "数量", "运费", "电话"});
    } else {
        pushEssentialInfor({"标题", "价格", "单位", "数量", "电话"});
    }
}
