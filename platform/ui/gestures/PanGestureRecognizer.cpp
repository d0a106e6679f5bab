/*
 * Implements a pan recogniser from window-coordinate touch positions. touchesBegan fixes the
 * touch-down point, the translation origin start_ and the velocity clock. track updates the
 * current point and velocity on each later touch. The gesture begins once movement from touch-down
 * reaches panThreshold, changes on every move after that, and ends or fails when the touch lifts.
 */
#include "platform/ui/gestures/PanGestureRecognizer.h"

#include <cmath>

namespace ui {

namespace {

// Movement before a drag begins.
constexpr double panThreshold = 10;
// A finger resting this long before it lifts has no velocity left.
constexpr double restingTime = 0.1;

} // namespace

foundation::Point PanGestureRecognizer::translationInView(const View*) const {
    // The view argument is ignored; the values are in window coordinates.
    return {current_.x - start_.x, current_.y - start_.y};
}

void PanGestureRecognizer::setTranslation(foundation::Point translation, const View*) {
    // start_ is moved so the translation reads the given value. Example: current (50,80) with
    // translation (0,0) sets start to (50,80).
    start_ = {current_.x - translation.x, current_.y - translation.y};
}

foundation::Point PanGestureRecognizer::velocityInView(const View*) const {
    return velocity_;
}

// Subclasses can override this to restrict direction; here a pan may always begin.
bool PanGestureRecognizer::canBeginWithTranslation(foundation::Point, foundation::Point) const {
    return true;
}

void PanGestureRecognizer::track(const Touch& touch) {
    foundation::Point p = touch.windowLocation;
    double dt = touch.timestamp - lastTimestamp_;
    // lastTimestamp_ advances only when the point moves, so dt covers the whole still period.
    // Example: (0,0) to (20,0) over 0.05 gives velocity 400 per second; a touch held still for
    // over 0.1 gives zero.
    if (p != current_ && dt > 0) {
        velocity_ = {(p.x - current_.x) / dt, (p.y - current_.y) / dt};
        lastTimestamp_ = touch.timestamp;
    } else if (dt > restingTime) {
        velocity_ = {};
    }
    current_ = p;
}

void PanGestureRecognizer::touchesBegan(const Touch& touch) {
    GestureRecognizer::touchesBegan(touch);
    // touchDown_ stays fixed for the threshold test, while setTranslation may move start_.
    touchDown_ = start_ = current_ = touch.windowLocation;
    velocity_ = {};
    lastTimestamp_ = touch.timestamp;
}

void PanGestureRecognizer::touchesMoved(const Touch& touch) {
    GestureRecognizer::touchesMoved(touch);
    track(touch);
    GestureState s = state();
    if (s == GestureState::Began || s == GestureState::Changed) {
        setState(GestureState::Changed);
    } else if (s == GestureState::Possible) {
        // Distance is measured from touch-down; for example, (6,8) gives 10, which begins the
        // gesture. The first translation already includes that distance.
        foundation::Point moved{current_.x - touchDown_.x, current_.y - touchDown_.y};
        if (std::hypot(moved.x, moved.y) >= panThreshold) {
            setState(canBeginWithTranslation(touchDown_, moved) ? GestureState::Began
                                                                : GestureState::Failed);
        }
    }
}

void PanGestureRecognizer::touchesEnded(const Touch& touch) {
    GestureRecognizer::touchesEnded(touch);
    track(touch);
    GestureState s = state();
    if (s == GestureState::Began || s == GestureState::Changed) {
        setState(GestureState::Ended);
    } else if (s == GestureState::Possible) {
        // A touch lifted before reaching the threshold fails the pan.
        setState(GestureState::Failed);
    }
}

void PanGestureRecognizer::touchesCancelled(const Touch& touch) {
    GestureRecognizer::touchesCancelled(touch);
}

} // namespace ui
