#pragma once

#include "platform/foundation/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace foundation {
class Timer;
}

namespace ui {

class View;

// Animates the frame and alpha changes a block makes to views in windows, ease-in-out, on the
// main run loop's clock.
//
// The changes are made at once and recorded; each changed view is put back to its old values
// and moved towards the new ones at 60 frames a second, reaching them exactly at the end time.
// While it runs, a view's frame() and alpha() are the in-between values. A later animation of
// the same view takes it over from where it is. Views outside every window, and views added by
// the block, simply take their new values.
class ViewAnimation : public std::enable_shared_from_this<ViewAnimation> {
public:
    // Makes the changes and starts animating them; the completion runs with true at the end
    // (at once when the duration is not positive).
    static std::shared_ptr<ViewAnimation> start(double duration,
                                                const std::function<void()>& changes,
                                                std::function<void(bool finished)> completion);

    ~ViewAnimation();
    ViewAnimation(const ViewAnimation&) = delete;
    ViewAnimation& operator=(const ViewAnimation&) = delete;

    bool isRunning() const { return running_; }
    // Jumps to the end values and runs the completion now.
    void finish();

private:
    struct Track {
        std::weak_ptr<View> view;
        foundation::Rect fromFrame, toFrame;
        double fromAlpha, toAlpha;
    };

    ViewAnimation() = default;
    void step(double now);
    void applyProgress(double eased);
    // Stops animating these views, which a newer animation takes over.
    void release(const std::vector<Track>& taken);

    std::vector<Track> tracks_;
    std::function<void(bool)> completion_;
    std::shared_ptr<foundation::Timer> frameTimer_;
    std::shared_ptr<foundation::Timer> endTimer_;
    double startTime_ = 0;
    double duration_ = 0;
    bool running_ = false;
};

// Shorthand for ViewAnimation::start.
std::shared_ptr<ViewAnimation> animate(double duration, const std::function<void()>& changes,
                                       std::function<void(bool finished)> completion = {});

} // namespace ui
