/*
 * Runs the publish menu overlay. create builds it to cover the full screen, and viewDidLoad adds
 * the lazily made menu sheet with its six captions and icons, pinned to the bottom. The sheet
 * reports taps through btnsClick, which hides the sheet and then pushes the chosen publish screen
 * or dismisses the overlay. performEscape uses whether any publish screen has been pushed to
 * choose between closing the menu and popping.
 */
#include "publish/ReleaseController.h"

#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "publish/QRVReleaseCommodityVC.h"
#include "publish/QRVReleaseMyDiscovererVC.h"
#include "publish/QRVReleaseRecommendVC.h"
#include "publish/QRVReleaseSayVC.h"
#include "publish/QRVReleaseStoreVC.h"
#include "shell/ScaledPoints.h"

std::shared_ptr<ReleaseController> ReleaseController::create() {
    auto controller = std::make_shared<ReleaseController>(foundation::Passkey<ReleaseController>());
    // init sets OverCurrentContext; the next line must follow it to replace that with
    // OverFullScreen.
    controller->init();
    controller->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
    return controller;
}

std::shared_ptr<QRVShareOrReleView> ReleaseController::myViews() {
    if (!myViews_) {
        myViews_ = QRVShareOrReleView::create();
        // The controller owns the sheet, and the sheet reaches the controller only weakly, so the
        // two form no ownership cycle.
        myViews_->setDelegate(
            std::weak_ptr<SharOrReleBtnsClickDelegate>(sharedSelf<ReleaseController>()));
    }
    return myViews_;
}

const QRVShareOrReleModel& ReleaseController::models() {
    // Built on the first call only; setModels replaces it afterwards.
    if (!models_) {
        models_ = QRVShareOrReleModel{
            .fist_title = "头条文章",
            .second_title = "我有发现",
            .third_title = "店铺和去处",
            .fourth_title = "我有好货",
            .fifth_title = "提供服务",
            .sixth_title = "写说说",
            .fist_image = "tab_release_article",
            .second_image = "tab_release_find",
            .third_image = "tab_releasr_shop",
            .fourth_image = "tab_release_commodity",
            .fifth_iamge = "tab_release_service",
            .sixth_image = "tab_release_say",
        };
    }
    return *models_;
}

void ReleaseController::viewDidLoad() {
    popViewController::viewDidLoad();
    view()->addSubview(myViews());
    myViews()->setModels(models());
    layoutConstraints();
}

bool ReleaseController::performEscape() {
    if (!showsMenu()) {
        return popViewController::performEscape();
    }
    // Escape while the menu shows acts like the close entry, 117, and dismisses the overlay.
    btnsClick(117);
    return true;
}

void ReleaseController::layoutConstraints() {
    myViews()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(view());
        make.height().equalTo(sp(304));
    });
}

void ReleaseController::btnsClick(int tag) {
    // The sheet is hidden for every tag. An unknown tag hides it and does nothing else.
    myViews()->setHidden(true);
    switch (tag) {
    case 111:
        pushPublishScreen(std::make_shared<QRVReleaseRecommendVC>());
        break;
    case 112:
        pushPublishScreen(std::make_shared<QRVReleaseMyDiscovererVC>());
        break;
    case 113:
        pushPublishScreen(std::make_shared<QRVReleaseStoreVC>());
        break;
    case 114:
    case 115: {
        auto screen = std::make_shared<QRVReleaseCommodityVC>();
        // Tags 114 and 115 open the same screen and differ only in its title.
        screen->setCommodityOrSeverceTitle(tag == 114 ? "发布商品" : "发布服务");
        pushPublishScreen(screen);
        break;
    }
    case 116:
        pushPublishScreen(std::make_shared<QRVReleaseSayVC>());
        break;
    case 117:
        dismissViewController(true);
        break;
    default:
        break;
    }
}

void ReleaseController::pushPublishScreen(std::shared_ptr<ui::ViewController> screen) {
    // init left the bar at alpha 0; it becomes visible before the first publish screen appears.
    navigationBar()->setAlpha(1);
    pushViewController(std::move(screen), true);
}
