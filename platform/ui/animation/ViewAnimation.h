#pragma once

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/animation/AnimationCurve.h"
#include "platform/ui/animation/Transform.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace foundation {
class Timer;
}

namespace ui {

class View;

// A damped spring that carries an animation to its end in place of a curve.
struct Spring {
    // 1 comes to rest without passing the end; lower values swing past it and back. Kept within
    // [0.05, 1].
    double dampingRatio = 1;
    // Speed at the start, in whole distances per second.
    double initialVelocity = 0;
};

struct AnimationOptions {
    // Seconds the views wait at their old values before they move.
    double delay = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    // Replaces the curve when set.
    std::optional<Spring> spring = std::nullopt;
};

// Animates the changes a block makes to the frame, alpha, transform and background colour of
// views in windows, on the main run loop's clock.
//
// View's setters report each change to these four properties. During the block the changes are
// made at once and the value each property had before the block is noted; afterwards every
// changed property is put back to that value and moved towards the new one at 60 frames a
// second, reaching it exactly at the end. While it runs, the getters return the in-between
// values. The frame animated is the one without the transform (centre and size); transforms move
// through translation, rotation, scale and shear, so a half turn turns. Views outside every
// window, and views added to one by the block, simply take their new values.
//
// A later animation of the same property takes it over from where it is; changes in a block
// inside a block belong to the inner one. An animation left with nothing to animate that way is
// interrupted: its completion runs with false once the newer one has started. Outside a block,
// setting a property that animates to the value it animates to changes nothing (layout passes
// re-apply their targets); setting another value stops animating that property and takes the
// value. Otherwise the completion runs with true at the end.
class ViewAnimation : public std::enable_shared_from_this<ViewAnimation> {
public:
    // A property's value: frame (without the transform), alpha, transform or background colour.
    using Value = std::variant<foundation::Rect, double, Transform, foundation::Color>;

    // Makes the changes and starts animating them; the completion runs at the end (at once when
    // neither the duration nor the delay is positive).
    static std::shared_ptr<ViewAnimation> start(double duration, const AnimationOptions& options,
                                                const std::function<void()>& changes,
                                                std::function<void(bool finished)> completion);

    ~ViewAnimation();
    ViewAnimation(const ViewAnimation&) = delete;
    ViewAnimation& operator=(const ViewAnimation&) = delete;

    bool isRunning() const { return running_; }
    // Whether any view animation is running.
    static bool anyRunning();
    // Jumps to the end values and runs the completion with true now.
    void finish();

private:
    friend class View;
    struct Track {
        std::weak_ptr<View> view;
        Value from, to;
    };

    // Called by View before one of the four properties changes from `from` to `to`; false keeps
    // the current value.
    static bool viewWillChange(View& view, const Value& from, const Value& to);
    // Called by View for each view about to enter a window.
    static void viewWillJoinWindow(const View& view);

    ViewAnimation() = default;
    void step(double now);
    void applyProgress(double progress);
    // Stops animating what a newer animation takes over; true when nothing is left.
    bool release(const std::vector<Track>& taken);
    void end(bool finished);

    std::vector<Track> tracks_;
    std::function<void(bool)> completion_;
    std::shared_ptr<foundation::Timer> frameTimer_;
    std::shared_ptr<foundation::Timer> endTimer_;
    AnimationOptions options_;
    double startTime_ = 0;
    double duration_ = 0;
    bool running_ = false;
};

// Shorthands for ViewAnimation::start; the first eases in and out with no delay.
std::shared_ptr<ViewAnimation> animate(double duration, const std::function<void()>& changes,
                                       std::function<void(bool finished)> completion = {});
std::shared_ptr<ViewAnimation> animate(double duration, const AnimationOptions& options,
                                       const std::function<void()>& changes,
                                       std::function<void(bool finished)> completion = {});

} // namespace ui
