#include "publish/popViewController.h"

#include "platform/ui/controllers/NavigationBar.h"

void popViewController::init() {
    setModalPresentationStyle(ui::ModalPresentationStyle::OverCurrentContext);
    view()->setBackgroundColor(ui::Color::black().withAlpha(0.4));
    auto bar = navigationBar();
    bar->setAlpha(0);
    bar->setTranslucent(false);
    bar->subviews().front()->setAlpha(0);
}
