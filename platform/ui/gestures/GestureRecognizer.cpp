/*
 * Implements the base gesture state machine that concrete recognisers drive through setState. The
 * touch callbacks only record the latest touch, for locationInView. When setState moves out of
 * Possible toward Began or Ended, it asks the dispatcher's arbiter and then the delegate. Either
 * may park the state in pending_ or turn it into Failed. Actions run for every state except
 * Possible and Failed.
 */
#include "platform/ui/gestures/GestureRecognizer.h"

#include "platform/ui/views/View.h"

namespace ui {

GestureRecognizer::GestureRecognizer(Action action) {
    addTarget(std::move(action));
}

void GestureRecognizer::addTarget(Action action) {
    if (action) {
        actions_.push_back(std::move(action));
    }
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // Disabling mid-gesture first sends Cancelled, which runs the actions, and then resets to
    // Possible.
    if (!enabled) {
        if (state_ == GestureState::Began || state_ == GestureState::Changed) {
            setState(GestureState::Cancelled);
        }
        reset();
    }
}

void GestureRecognizer::requireGestureRecognizerToFail(
    const std::shared_ptr<GestureRecognizer>& other) {
    // Null and self are ignored; the requirement is held weakly.
    if (other && other.get() != this) {
        failureRequirements_.push_back(other);
    }
}

foundation::Point GestureRecognizer::locationInView(const View* view) const {
    return lastTouch_.locationInView(view);
}

void GestureRecognizer::touchesBegan(const Touch& touch) {
    lastTouch_ = touch;
}

void GestureRecognizer::touchesMoved(const Touch& touch) {
    lastTouch_ = touch;
}

void GestureRecognizer::touchesEnded(const Touch& touch) {
    lastTouch_ = touch;
}

void GestureRecognizer::touchesCancelled(const Touch& touch) {
    lastTouch_ = touch;
    // A gesture already recognised ends as Cancelled and runs its actions; one still Possible
    // fails silently.
    if (state_ == GestureState::Began || state_ == GestureState::Changed) {
        setState(GestureState::Cancelled);
    } else if (state_ == GestureState::Possible) {
        setState(GestureState::Failed);
    }
}

void GestureRecognizer::reset() {
    state_ = GestureState::Possible;
    pending_.reset();
}

void GestureRecognizer::setState(GestureState state) {
    if (state_ == GestureState::Possible &&
        (state == GestureState::Began || state == GestureState::Ended)) {
        Arbitration verdict = arbiter_ ? arbiter_(*this) : Arbitration::Proceed;
        // Wait leaves state_ at Possible and parks the requested state; Fail or a refusing
        // delegate makes it Failed with no actions run.
        if (verdict == Arbitration::Wait) {
            pending_ = state;
            return;
        }
        pending_.reset();
        auto d = delegate();
        if (verdict == Arbitration::Fail || (d && !d->gestureRecognizerShouldBegin(*this))) {
            state_ = GestureState::Failed;
            return;
        }
    } else if (state == GestureState::Failed || state == GestureState::Cancelled) {
        // Failing or cancelling drops any parked state.
        pending_.reset();
    }
    state_ = state;
    if (state != GestureState::Possible && state != GestureState::Failed) {
        runActions();
    }
}

void GestureRecognizer::runActions() {
    // Keeps this recogniser alive and lets an action add targets.
    auto keep = weak_from_this().lock();
    // Iterating a copy lets an action add targets safely; a target added this way first runs on
    // the next state change.
    auto actions = actions_;
    for (auto& action : actions) {
        action(*this);
    }
}

} // namespace ui
