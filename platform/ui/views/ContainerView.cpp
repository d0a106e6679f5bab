/*
 * Layout runs the controller's handler, if one is set, on every change of the bounds' size.
 */
#include "platform/ui/views/ContainerView.h"

namespace ui {

void ContainerView::layoutSubviews() {
    if (layoutHandler_) {
        layoutHandler_();
    }
}

void ContainerView::boundsSizeDidChange() {
    layoutSubviews();
}

} // namespace ui
