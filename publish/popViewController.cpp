/*
 * Gives an overlay its look: it is shown over the current screen on a dimmed background, and its
 * navigation bar is opaque but fully transparent.
 */
#include "publish/popViewController.h"

#include "platform/ui/controllers/NavigationBar.h"
#include "shell/Style.h"

void popViewController::init() {
    setModalPresentationStyle(ui::ModalPresentationStyle::OverCurrentContext);
    view()->setBackgroundColor(Style::overlayDim);
    auto bar = navigationBar();
    bar->setAlpha(0);
    bar->setTranslucent(false);
    bar->subviews().front()->setAlpha(0);
}
