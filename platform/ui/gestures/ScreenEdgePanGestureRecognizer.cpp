#include "platform/ui/gestures/ScreenEdgePanGestureRecognizer.h"

#include "platform/ui/views/Screen.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

#include <cmath>

namespace ui {

namespace {

// How near an edge a touch must start.
constexpr double edgeZone = 20;

} // namespace

bool ScreenEdgePanGestureRecognizer::canBeginWithTranslation(foundation::Point start,
                                                             foundation::Point t) const {
    Rect area = Screen::main().bounds();
    if (auto v = view()) {
        if (Window* w = v->window()) {
            area = {{0, 0}, w->bounds().size};
        }
    }
    // Near the edge, and moving away from it more than along it.
    return ((edges_ & RectEdgeLeft) && start.x - area.minX() <= edgeZone && t.x >= std::abs(t.y)) ||
           ((edges_ & RectEdgeRight) && area.maxX() - start.x <= edgeZone &&
            -t.x >= std::abs(t.y)) ||
           ((edges_ & RectEdgeTop) && start.y - area.minY() <= edgeZone && t.y >= std::abs(t.x)) ||
           ((edges_ & RectEdgeBottom) && area.maxY() - start.y <= edgeZone &&
            -t.y >= std::abs(t.x));
}

} // namespace ui
