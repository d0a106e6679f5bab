/*
 * Recognises a tap by storing where the finger went down (in window coordinates) and failing the
 * gesture once the finger is tapSlop points or more from there. Lifting within that distance ends
 * it.
 */
#include "platform/ui/gestures/TapGestureRecognizer.h"

#include <cmath>

namespace ui {

namespace {

// A finger that moves this far is not tapping.
constexpr double tapSlop = 10;

double distance(foundation::Point a, foundation::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

void TapGestureRecognizer::touchesBegan(const Touch& touch) {
    GestureRecognizer::touchesBegan(touch);
    start_ = touch.windowLocation;
}

void TapGestureRecognizer::touchesMoved(const Touch& touch) {
    GestureRecognizer::touchesMoved(touch);
    if (state() == GestureState::Possible && distance(start_, touch.windowLocation) >= tapSlop) {
        setState(GestureState::Failed);
    }
}

void TapGestureRecognizer::touchesEnded(const Touch& touch) {
    GestureRecognizer::touchesEnded(touch);
    // The dispatcher may already have failed or ended this recogniser, so only a Possible one is
    // decided here.
    if (state() != GestureState::Possible) {
        return;
    }
    // A lift exactly 10 points away fails, matching the >= test in touchesMoved.
    setState(distance(start_, touch.windowLocation) < tapSlop ? GestureState::Ended
                                                              : GestureState::Failed);
}

} // namespace ui
