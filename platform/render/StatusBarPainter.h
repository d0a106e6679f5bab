#pragma once

#include "platform/render/TextPainter.h"

#include <QPainter>

namespace render {

// The phone's status bar: the time and a battery, 20 points tall over the top of the screen.
class StatusBarPainter {
public:
    static constexpr double height = 20;

    // Paints it in a painter set to points, unless the application hides it.
    static void paint(QPainter& painter, double screenWidth, TextPainter& text);
};

} // namespace render
