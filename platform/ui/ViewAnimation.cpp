/*
 * Animates frame and alpha changes by snapshotting every view under each application window,
 * running the change block, and turning each view whose values differ afterwards into a track.
 * start then takes those views away from older running animations, puts the views back to their
 * old values and schedules two main-run-loop timers: a repeating one driving step and a one-shot
 * one calling finish. Both timers capture the animation by shared_ptr, and a file-level list of
 * weak pointers lets newer animations find older ones.
 */
#include "platform/ui/ViewAnimation.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;

struct Snapshot {
    std::shared_ptr<View> view;
    Rect frame;
    double alpha;
};

// Depth-first over the whole subtree, so a view at any depth under a window can be compared after
// the block.
void collect(const std::shared_ptr<View>& view, std::vector<Snapshot>& out) {
    out.push_back({view, view->frame(), view->alpha()});
    for (const auto& child : view->subviews()) {
        collect(child, out);
    }
}

std::vector<Snapshot> snapshotWindows() {
    std::vector<Snapshot> out;
    for (Window* window : Application::shared().windows()) {
        // weak_from_this gives an empty pointer for an object not owned by a shared_ptr, so such a
        // window's views are skipped.
        if (auto root = window->weak_from_this().lock()) {
            collect(root, out);
        }
    }
    return out;
}

// Animations that have not ended, for handing a view over to a newer one.
std::vector<std::weak_ptr<ViewAnimation>>& runningAnimations() {
    static std::vector<std::weak_ptr<ViewAnimation>> animations;
    return animations;
}

double easeInOut(double t) {
    return t * t * (3 - 2 * t);
}

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

Rect mix(const Rect& a, const Rect& b, double t) {
    return {mix(a.x(), b.x(), t), mix(a.y(), b.y(), t), mix(a.width(), b.width(), t),
            mix(a.height(), b.height(), t)};
}

} // namespace

std::shared_ptr<ViewAnimation> ViewAnimation::start(double duration,
                                                    const std::function<void()>& changes,
                                                    std::function<void(bool)> completion) {
    std::shared_ptr<ViewAnimation> animation(new ViewAnimation());
    animation->completion_ = std::move(completion);
    animation->duration_ = duration;
    std::vector<Snapshot> before = snapshotWindows();
    if (changes) {
        changes();
    }
    for (const auto& old : before) {
        Rect frame = old.view->frame();
        double alpha = old.view->alpha();
        // Exact comparison, so only views the block actually altered get a track; views created by
        // the block were never snapshotted and keep their new values.
        if (frame != old.frame || alpha != old.alpha) {
            animation->tracks_.push_back({old.view, old.frame, frame, old.alpha, alpha});
        }
    }
    // Returning here skips the hand-over below, so running animations keep their tracks for these
    // views while finish sets the new values and runs the completion.
    if (duration <= 0) {
        animation->finish();
        return animation;
    }
    auto& running = runningAnimations();
    std::erase_if(running, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : running) {
        weak.lock()->release(animation->tracks_);
    }
    running.push_back(animation);
    animation->running_ = true;
    animation->applyProgress(0);
    auto& loop = foundation::RunLoop::main();
    animation->startTime_ = loop.now();
    // The timers keep the animation alive until it ends.
    animation->frameTimer_ =
        foundation::Timer::scheduledTimer(kFrameInterval, true, [animation](foundation::Timer&) {
            animation->step(foundation::RunLoop::main().now());
        });
    animation->endTimer_ = foundation::Timer::scheduledTimer(
        duration, false, [animation](foundation::Timer&) { animation->finish(); });
    return animation;
}

ViewAnimation::~ViewAnimation() = default;

void ViewAnimation::step(double now) {
    // Clamping holds late timer firings at 1; e.g. duration 0.5 s with 0.125 s elapsed gives t =
    // 0.25, eased to 0.0625 × 2.5 = 0.15625.
    double t = std::clamp((now - startTime_) / duration_, 0.0, 1.0);
    if (t >= 1) {
        finish();
        return;
    }
    applyProgress(easeInOut(t));
}

void ViewAnimation::applyProgress(double eased) {
    for (const auto& track : tracks_) {
        if (auto view = track.view.lock()) {
            view->setFrame(mix(track.fromFrame, track.toFrame, eased));
            view->setAlpha(mix(track.fromAlpha, track.toAlpha, eased));
        }
    }
}

void ViewAnimation::finish() {
    if (!running_ && !completion_ && tracks_.empty()) {
        return;
    }
    // The timers' lambdas may hold the last references to this animation; self keeps it alive
    // while they are reset below.
    auto self = shared_from_this();
    running_ = false;
    applyProgress(1);
    tracks_.clear();
    for (auto* timer : {&frameTimer_, &endTimer_}) {
        if (*timer) {
            (*timer)->invalidate();
            timer->reset();
        }
    }
    // The completion is moved out and the member cleared before it runs, so a finish call made
    // from inside it cannot run it again.
    if (auto completion = std::move(completion_)) {
        completion_ = nullptr;
        completion(true);
    }
}

void ViewAnimation::release(const std::vector<Track>& taken) {
    // Drops tracks whose view is gone or is covered by the newer animation's tracks; this
    // animation's other views keep animating.
    std::erase_if(tracks_, [&](const Track& mine) {
        auto view = mine.view.lock();
        return !view || std::any_of(taken.begin(), taken.end(),
                                    [&](const Track& other) { return other.view.lock() == view; });
    });
}

std::shared_ptr<ViewAnimation> animate(double duration, const std::function<void()>& changes,
                                       std::function<void(bool)> completion) {
    return ViewAnimation::start(duration, changes, std::move(completion));
}

} // namespace ui
