/*
 * Routes one active touch through a per-touch State. begin hit-tests and collects recognisers, and
 * installs an arbiter closure on each that refers back to this dispatcher. deliver hands each
 * phase to the recognisers, settling after each one, then to the view. settle loops until
 * recognitions and held-back states stop changing. On Ended or Cancelled, finish resolves what is
 * left, clears the arbiters and replaces State. requirementOf and simultaneous read explicit
 * failure requirements and the delegates' answers.
 */
#include "platform/ui/gestures/TouchDispatcher.h"

#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/views/Window.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// Ended counts as recognised, so a discrete recogniser that jumps straight to Ended still fails
// others and violates requirements.
bool recognized(const GestureRecognizer& r) {
    GestureState s = r.state();
    return s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended;
}

} // namespace

// Holds one touch only; finish overwrites it with a default State, so nothing here carries over to
// the next touch.
struct TouchDispatcher::State {
    bool active = false;
    Touch touch;
    std::shared_ptr<View> view;
    // Set only once Began reached the view, so the view is sent touchesCancelled only if it saw
    // the touch start.
    bool viewBegan = false;
    bool viewCancelled = false;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    // Recognisers whose recognition has been applied to the others and to the view.
    std::vector<const GestureRecognizer*> applied;

    // Compares raw pointers; used to ignore failure requirements on recognisers not collected for
    // this touch.
    bool contains(const GestureRecognizer* r) const {
        return std::any_of(recognizers.begin(), recognizers.end(),
                           [r](const auto& other) { return other.get() == r; });
    }
};

TouchDispatcher::TouchDispatcher(Window& window)
    : window_(window), state_(std::make_unique<State>()) {}

// The arbiter closures capture this, so they are cleared before the dispatcher goes away.
TouchDispatcher::~TouchDispatcher() {
    for (auto& r : state_->recognizers) {
        r->arbiter_ = nullptr;
    }
}

void TouchDispatcher::sendTouch(foundation::Point windowLocation, TouchPhase phase,
                                double timestamp) {
    // Keeps the window alive until this call returns, in case a callback drops its last other
    // owner. The lock is empty if no shared_ptr owns the window.
    auto keepWindow = window_.weak_from_this().lock();
    if (phase == TouchPhase::Began) {
        begin(windowLocation, timestamp);
        return;
    }
    State& s = *state_;
    // Phases of a dropped or finished touch find no active touch and are ignored.
    if (!s.active) {
        return;
    }
    s.touch.previousWindowLocation = s.touch.windowLocation;
    s.touch.windowLocation = windowLocation;
    s.touch.timestamp = timestamp;
    s.touch.phase = phase;
    deliver();
    // Delivered before finish, so recognisers and the view see the final phase before they are
    // reset.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        finish();
    }
}

void TouchDispatcher::begin(foundation::Point location, double timestamp) {
    State& s = *state_;
    // A new Began while a touch is active first cancels the old one, and that runs finish and
    // clears State before the new hit test.
    if (s.active) {
        sendTouch(s.touch.windowLocation, TouchPhase::Cancelled, timestamp);
    }
    auto view = window_.hitTest(location);
    if (!view) {
        return;
    }
    // A view holding touches anywhere from the hit view up to the root drops the whole touch and
    // leaves State inactive.
    for (auto v = view; v; v = v->superview()) {
        if (v->holdsTouches()) {
            return;
        }
    }
    s.active = true;
    s.view = view;
    s.touch = Touch{location, location, timestamp, TouchPhase::Began, view};
    // Collected deepest view first, so deliver calls them in that order.
    for (auto v = view; v; v = v->superview()) {
        for (const auto& r : v->gestureRecognizers()) {
            auto d = r->delegate();
            if (r->isEnabled() && (!d || d->shouldReceiveTouch(*r, s.touch))) {
                r->reset();
                // The arbiter answers Wait while a required recogniser is still Possible, and Fail
                // if a required one recognised. It also answers Fail if another one already
                // recognised and neither delegate allows both.
                r->arbiter_ = [this](GestureRecognizer& g) {
                    if (Requirement need = requirementOf(g); need != Requirement::Satisfied) {
                        return need == Requirement::Pending ? GestureRecognizer::Arbitration::Wait
                                                            : GestureRecognizer::Arbitration::Fail;
                    }
                    for (auto& other : state_->recognizers) {
                        if (other.get() != &g && recognized(*other) && !simultaneous(g, *other)) {
                            return GestureRecognizer::Arbitration::Fail;
                        }
                    }
                    return GestureRecognizer::Arbitration::Proceed;
                };
                s.recognizers.push_back(r);
            }
        }
    }
    deliver();
}

void TouchDispatcher::deliver() {
    State& s = *state_;
    Touch& touch = s.touch;
    // This is a copy, so the loop does not depend on the list staying unchanged during callbacks.
    auto recognizers = s.recognizers;
    for (auto& r : recognizers) {
        GestureState state = r->state();
        if (!r->isEnabled() || state == GestureState::Failed || state == GestureState::Cancelled ||
            state == GestureState::Ended) {
            continue;
        }
        switch (touch.phase) {
        case TouchPhase::Began:
            r->touchesBegan(touch);
            break;
        case TouchPhase::Moved:
            r->touchesMoved(touch);
            break;
        case TouchPhase::Ended:
            r->touchesEnded(touch);
            break;
        case TouchPhase::Cancelled:
            r->touchesCancelled(touch);
            break;
        }
        // Settling after each recogniser lets a recognition fail later recognisers before they see
        // this phase.
        settle();
    }
    if (s.viewCancelled || !s.view) {
        return;
    }
    // A local shared_ptr keeps the view alive through its own callback.
    auto view = s.view;
    switch (touch.phase) {
    case TouchPhase::Began:
        s.viewBegan = true;
        view->touchesBegan(touch);
        break;
    case TouchPhase::Moved:
        view->touchesMoved(touch);
        break;
    case TouchPhase::Ended:
        view->touchesEnded(touch);
        break;
    case TouchPhase::Cancelled:
        view->touchesCancelled(touch);
        break;
    }
}

void TouchDispatcher::settle() {
    State& s = *state_;
    // A pass can resume a recogniser that then recognises and fails others, which may release
    // further waiters. The loop repeats until a pass changes nothing.
    bool changed = true;
    while (changed) {
        changed = false;
        auto recognizers = s.recognizers;
        for (auto& r : recognizers) {
            if (!r->pending_) {
                continue;
            }
            Requirement need = requirementOf(*r);
            if (need == Requirement::Satisfied) {
                // The withheld state is applied only now that every required recogniser has failed
                // or been cancelled.
                GestureState held = *r->pending_;
                r->pending_.reset();
                r->setState(held);
                changed = true;
            } else if (need == Requirement::Violated) {
                r->setState(GestureState::Failed);
                changed = true;
            }
        }
        // The applied list makes each recognition count once, so a recogniser staying in Changed
        // does not fail others again on every pass.
        for (auto& r : recognizers) {
            if (!recognized(*r) ||
                std::find(s.applied.begin(), s.applied.end(), r.get()) != s.applied.end()) {
                continue;
            }
            s.applied.push_back(r.get());
            changed = true;
            for (auto& other : recognizers) {
                // Only Possible recognisers are failed; ones already in progress are left alone.
                if (other != r && other->state() == GestureState::Possible &&
                    !simultaneous(*r, *other)) {
                    other->setState(GestureState::Failed);
                }
            }
            if (r->cancelsTouchesInView()) {
                cancelViewTouch();
            }
        }
    }
}

void TouchDispatcher::finish() {
    State& s = *state_;
    auto recognizers = s.recognizers;
    for (auto& r : recognizers) {
        // Still-possible recognisers fail first, and the settle that follows may release ones
        // waiting on them.
        if (r->state() == GestureState::Possible && !r->pending_) {
            r->setState(GestureState::Failed);
        }
    }
    settle();
    // No phase will follow, so anything still held back fails and a continuous gesture left in
    // Began or Changed is cancelled.
    for (auto& r : recognizers) {
        if (r->pending_) {
            r->setState(GestureState::Failed);
        } else if (r->state() == GestureState::Began || r->state() == GestureState::Changed) {
            r->setState(GestureState::Cancelled);
        }
    }
    for (auto& r : recognizers) {
        r->arbiter_ = nullptr;
        r->reset();
    }
    *state_ = State{};
}

// Runs once per touch. Later phases stop reaching the view either way, but touchesCancelled is
// sent only if the view got Began.
void TouchDispatcher::cancelViewTouch() {
    State& s = *state_;
    if (s.viewCancelled) {
        return;
    }
    s.viewCancelled = true;
    if (s.viewBegan && s.view) {
        Touch touch = s.touch;
        touch.phase = TouchPhase::Cancelled;
        auto view = s.view;
        view->touchesCancelled(touch);
    }
}

// Returns Violated as soon as any required recogniser has recognised, else Pending if any is still
// Possible, else Satisfied. Failed or cancelled ones therefore count as satisfied.
TouchDispatcher::Requirement TouchDispatcher::requirementOf(GestureRecognizer& r) const {
    const State& s = *state_;
    std::vector<GestureRecognizer*> required;
    for (const auto& weak : r.failureRequirements()) {
        // Expired requirements, and ones on recognisers outside this touch, are skipped, which
        // makes them count as failed.
        if (auto other = weak.lock(); other && s.contains(other.get())) {
            required.push_back(other.get());
        }
    }
    auto d = r.delegate();
    for (const auto& other : s.recognizers) {
        if (other.get() == &r) {
            continue;
        }
        auto od = other->delegate();
        // Either side can create the requirement: r's delegate, or the other's delegate, answering
        // from its own point of view.
        if ((d && d->shouldRequireFailureOfGestureRecognizer(r, *other)) ||
            (od && od->shouldBeRequiredToFailByGestureRecognizer(*other, r))) {
            required.push_back(other.get());
        }
    }
    Requirement result = Requirement::Satisfied;
    for (GestureRecognizer* other : required) {
        if (recognized(*other)) {
            return Requirement::Violated;
        }
        if (other->state() == GestureState::Possible) {
            result = Requirement::Pending;
        }
    }
    return result;
}

// A yes from either delegate is enough; with no delegates the pair is exclusive.
bool TouchDispatcher::simultaneous(GestureRecognizer& a, GestureRecognizer& b) const {
    auto da = a.delegate();
    auto db = b.delegate();
    return (da && da->shouldRecognizeSimultaneouslyWithGestureRecognizer(a, b)) ||
           (db && db->shouldRecognizeSimultaneouslyWithGestureRecognizer(b, a));
}

} // namespace ui
