#include "publish/ReleaseController.h"

#include "shell/ShowTip.h"

std::shared_ptr<ReleaseController> ReleaseController::create() {
    std::shared_ptr<ReleaseController> controller(new ReleaseController);
    controller->init();
    controller->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
    if (auto top = ShowTip::appRootViewController()) {
        top->setModalPresentationStyle(ui::ModalPresentationStyle::CurrentContext);
    }
    return controller;
}
