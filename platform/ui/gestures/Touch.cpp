/*
 * Converts the touch's stored window points into a view's coordinates by passing a null source
 * view; a null target view returns the window points unchanged.
 */
#include "platform/ui/gestures/Touch.h"

#include "platform/ui/views/View.h"

namespace ui {

foundation::Point Touch::locationInView(const View* v) const {
    return v ? v->convertPointFromView(windowLocation, nullptr) : windowLocation;
}

foundation::Point Touch::previousLocationInView(const View* v) const {
    return v ? v->convertPointFromView(previousWindowLocation, nullptr) : previousWindowLocation;
}

} // namespace ui
