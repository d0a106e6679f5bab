#pragma once

#include "platform/ui/scroll/ScrollView.h"

#include <QPainter>

namespace render {

// Draws a scroll view's indicators over its content, as opaque as they are now.
class ScrollIndicatorPainter {
public:
    // Paints in the scroll view's own coordinates (its bounds' top left at (0, 0)) in a painter
    // set to points.
    static void paint(QPainter& painter, const ui::ScrollView& scrollView);
};

} // namespace render
