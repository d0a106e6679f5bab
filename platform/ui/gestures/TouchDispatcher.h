#pragma once

#include "platform/ui/gestures/Touch.h"

#include <memory>

namespace ui {

class GestureRecognizer;
class Window;

// Turns raw touches at window points into gesture-recogniser and view touch calls.
//
// One finger at a time. Began hit-tests the window; a touch on a view that holds touches, or
// inside one, is dropped with its later phases. Otherwise the touch belongs to that view and to the
// enabled recognisers of it and its ancestors (deepest first) whose delegate accepts the touch.
// Each phase goes to the recognisers, then to the view (which passes it up its superviews).
// A recogniser that recognises (Began, or Ended for a discrete one) makes the others fail unless
// either delegate allows both at once; if it cancels touches in view, the view gets
// touchesCancelled and no later phase. A recogniser required to wait for another's failure
// (requireGestureRecognizerToFail or either delegate's answer) holds back until that one fails,
// and fails if it recognises; one outside the touch counts as failed. When the touch ends,
// recognisers still possible fail, and all of them are reset.
class TouchDispatcher {
public:
    explicit TouchDispatcher(Window& window);
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void sendTouch(foundation::Point windowLocation, TouchPhase phase, double timestamp);

private:
    struct State;
    enum class Requirement { Satisfied, Pending, Violated };

    void begin(foundation::Point location, double timestamp);
    void deliver();
    // Resumes or fails waiting recognisers and applies each new recognition, until stable.
    void settle();
    void finish();
    void cancelViewTouch();
    Requirement requirementOf(GestureRecognizer& recognizer) const;
    bool simultaneous(GestureRecognizer& a, GestureRecognizer& b) const;

    Window& window_;
    std::unique_ptr<State> state_;
};

} // namespace ui
