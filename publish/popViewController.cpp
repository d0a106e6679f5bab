#include "publish/popViewController.h"

#include "platform/ui/controllers/NavigationBar.h"

std::shared_ptr<popViewController> popViewController::create() {
    std::shared_ptr<popViewController> controller(new popViewController);
    controller->init();
    return controller;
}

void popViewController::init() {
    setModalPresentationStyle(ui::ModalPresentationStyle::OverCurrentContext);
    view()->setBackgroundColor(ui::Color::black().withAlpha(0.4));
    auto bar = navigationBar();
    bar->setAlpha(0);
    bar->setTranslucent(false);
    bar->subviews().front()->setAlpha(0);
}
