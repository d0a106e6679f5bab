/*
 * Hands layout to a stored handler, which runs again whenever the bounds size changes.
 */
#include "platform/ui/ContainerView.h"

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
