#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/gestures/Touch.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class GestureRecognizer;
class TouchDispatcher;
class View;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Optional answers a recogniser asks of its delegate; the defaults are the platform's.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool shouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
    virtual bool shouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&,
                                                                    GestureRecognizer&) {
        return false;
    }
    virtual bool shouldRequireFailureOfGestureRecognizer(GestureRecognizer&, GestureRecognizer&) {
        return false;
    }
    virtual bool shouldBeRequiredToFailByGestureRecognizer(GestureRecognizer&, GestureRecognizer&) {
        return false;
    }
};

// Recognises a gesture from the touches of the view it is attached to and runs its actions.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer() = default;
    explicit GestureRecognizer(Action action);
    virtual ~GestureRecognizer() = default;

    void addTarget(Action action);
    GestureState state() const { return state_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    void setView(const std::weak_ptr<View>& view) { view_ = view; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // When the gesture is recognised, the view's touch is cancelled (default true).
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<GestureRecognizerDelegate>& delegate) {
        delegate_ = delegate;
    }
    // This recogniser waits until the other has failed.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);
    const std::vector<std::weak_ptr<GestureRecognizer>>& failureRequirements() const {
        return failureRequirements_;
    }

    foundation::Point locationInView(const View* view) const;

    // Touch input from the dispatcher.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
    // Back to Possible after a gesture ended or failed.
    virtual void reset();

    // Moves the state machine; runs the actions for Began, Changed, Ended and Cancelled.
    // Leaving Possible for Began or Ended asks the delegate's gestureRecognizerShouldBegin first
    // (false makes it Failed), and, during a touch, the dispatcher, which may hold it back.
    void setState(GestureState state);

private:
    friend class TouchDispatcher;
    enum class Arbitration { Proceed, Wait, Fail };
    void runActions();

    // Set by the touch dispatcher for the length of a touch.
    std::function<Arbitration(GestureRecognizer&)> arbiter_;
    // A recognised state held back until the recognisers this one waits for have failed.
    std::optional<GestureState> pending_;
    std::vector<Action> actions_;
    GestureState state_ = GestureState::Possible;
    std::weak_ptr<View> view_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<std::weak_ptr<GestureRecognizer>> failureRequirements_;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    Touch lastTouch_;
};

} // namespace ui
