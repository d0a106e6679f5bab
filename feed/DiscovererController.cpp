/*
 * Builds the discover tab's single page. It is a scroll page, made on first use, that holds only
 * the channel bar with four labelled sub-tabs. Tapping any row pushes a store details screen.
 */
#include "feed/DiscovererController.h"

#include "commerce/QRVStoreDetailsVC.h"
#include "platform/ui/layout/ConstraintMaker.h"

DiscovererController::DiscovererController() : QRVChannelTabController("发现界面") {}

std::shared_ptr<ui::ScrollView> DiscovererController::homeSc() {
    // Made on first use, so viewDidLoad, layoutConstraints and pageScrollView all share one page.
    if (!homeSc_) {
        homeSc_ = makePage();
    }
    return homeSc_;
}

void DiscovererController::viewDidLoad() {
    QRVChannelTabController::viewDidLoad();
    setTitle("发现");
    auto bar = btnView();
    bar->firstBtn()->setTypeLabText("推荐", "tab_find_1");
    bar->secondBtn()->setTypeLabText("发现秘密", "tab_find_2");
    bar->thirdBtn()->setTypeLabText("有去处", "tab_find_3");
    bar->fourthBtn()->setTypeLabText("逛街", "tab_find_4");
    // The page goes into mainView and the bar into the page before layoutConstraints runs, because
    // its constraints relate all three views.
    mainView()->addSubview(homeSc());
    homeSc()->addSubview(bar);
    loadRightOrLeftView();
    setBarButtonsHidden(false);
    layoutConstraints();
    initDataSource();
}

void DiscovererController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath) {
    push(std::make_shared<QRVStoreDetailsVC>());
}

void DiscovererController::layoutConstraints() {
    auto container = mainView();
    auto page = homeSc();
    page->makeConstraints([&](layout::ConstraintMaker& make) { make.edges().equalTo(container); });
    // The bar's top and bottom are both pinned to the page, so nothing sits above the bar, unlike
    // the home page's banner.
    btnView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(page);
        make.left().width().equalTo(container);
        make.bottom().equalTo(page);
    });
}
