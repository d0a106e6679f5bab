/*
 * Records the property changes View's setters report while a change block runs, turns them into
 * tracks and drives those tracks from main-run-loop timers. Each block pushes a Recording onto a
 * stack, so a nested block owns its own changes. Outside any block, viewWillChange lets a setter
 * keep or cancel a running track. start filters the changes, takes overlapping properties from
 * older animations, schedules a frame timer and an end timer, then ends interrupted animations.
 * Values are set with the applying flag raised so setters ignore them.
 */
#include "platform/ui/animation/ViewAnimation.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/views/View.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ui {

namespace {

using Value = ViewAnimation::Value;

constexpr double kFrameInterval = 1.0 / 60.0;

// A property a block changed, with its value before the block and its latest one.
struct Change {
    std::weak_ptr<View> view;
    // Raw address compared against the reporting view and the joined list.
    const View* identity;
    Value from, to;
    bool inWindow;
};

// What a block did: the properties it changed, and the views it brought into a window.
struct Recording {
    std::vector<Change> changes;
    std::vector<const View*> joined;
};

// The blocks running now, innermost last.
std::vector<Recording*>& recordings() {
    static std::vector<Recording*> stack;
    return stack;
}

// Animations that have not ended, for handing a property over to a newer one.
std::vector<std::weak_ptr<ViewAnimation>>& runningAnimations() {
    static std::vector<std::weak_ptr<ViewAnimation>> animations;
    return animations;
}

// Set while animations move views, whose setters must not take that for a change.
bool applying = false;

class Applying {
public:
    Applying() : saved_(std::exchange(applying, true)) {}
    ~Applying() { applying = saved_; }
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;

private:
    bool saved_;
};

// 1 - x, x being a damped spring's distance from rest, which starts at 1 with speed
// -initialVelocity. Stiffness is chosen so that the swing has died down to 1e-4 at the end.
double springProgress(const Spring& spring, double duration, double elapsed) {
    double zeta = std::clamp(spring.dampingRatio, 0.05, 1.0);
    // Chosen so the envelope exp(-zeta × omega × elapsed) reaches exp(-ln 1e4) = 1e-4 at elapsed =
    // duration; e.g. duration 1 s and ratio 1 give omega ≈ 9.21.
    double omega = std::log(1e4) / (zeta * duration);
    double v0 = spring.initialVelocity;
    if (zeta >= 1) {
        // Critically damped: x(0) = 1 and x'(0) = -v0, so progress starts at 0 moving at v0.
        return 1 - std::exp(-omega * elapsed) * (1 + (omega - v0) * elapsed);
    }
    double damped = omega * std::sqrt(1 - zeta * zeta);
    double decay = std::exp(-zeta * omega * elapsed);
    return 1 - decay * (std::cos(damped * elapsed) +
                        (zeta * omega - v0) / damped * std::sin(damped * elapsed));
}

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

Rect mix(const Rect& a, const Rect& b, double t) {
    return {mix(a.x(), b.x(), t), mix(a.y(), b.y(), t), mix(a.width(), b.width(), t),
            mix(a.height(), b.height(), t)};
}

Color mix(const Color& a, const Color& b, double t) {
    auto channel = [t](int x, int y) {
        // Spring overshoot can push t outside 0..1, so channels are rounded and clamped to 0..255
        // and alpha to 0..1; e.g. red 0 to 255 at t = 0.5 gives lround(127.5) = 128.
        return std::clamp(static_cast<int>(std::lround(mix(x, y, t))), 0, 255);
    };
    return Color::rgb(channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue),
                      std::clamp(mix(a.alpha, b.alpha, t), 0.0, 1.0));
}

// A transform as a translation of a rotation of a scale with shear: the linear part is
// rotation(angle) x [[sx, shear], [0, sy]].
struct TransformParts {
    double tx, ty, angle, sx, sy, shear;

    explicit TransformParts(const Transform& m)
        : tx(m.tx), ty(m.ty), angle(0), sx(std::hypot(m.a, m.b)), sy(0), shear(0) {
        if (sx > 0) {
            angle = std::atan2(m.b, m.a);
        }
        double cosine = std::cos(angle), sine = std::sin(angle);
        shear = m.c * cosine + m.d * sine;
        sy = -m.c * sine + m.d * cosine;
    }

    Transform compose() const {
        double cosine = std::cos(angle), sine = std::sin(angle);
        return {sx * cosine, sx * sine, shear * cosine - sy * sine, shear * sine + sy * cosine,
                tx,          ty};
    }
};

// Turns the short way round; a half turn turns clockwise.
Transform mix(const Transform& a, const Transform& b, double t) {
    TransformParts from(a), to(b);
    double turn = to.angle - from.angle;
    // Wraps the angle difference into [-π, π] so the rotation goes the shorter way; e.g. 170° to
    // -170° gives -340°, wrapped to +20°.
    if (turn > std::numbers::pi) {
        turn -= 2 * std::numbers::pi;
    } else if (turn < -std::numbers::pi) {
        turn += 2 * std::numbers::pi;
    }
    from.tx = mix(from.tx, to.tx, t);
    from.ty = mix(from.ty, to.ty, t);
    from.angle += turn * t;
    from.sx = mix(from.sx, to.sx, t);
    from.sy = mix(from.sy, to.sy, t);
    from.shear = mix(from.shear, to.shear, t);
    return from.compose();
}

Value mix(const Value& from, const Value& to, double t) {
    // Exact ends return the stored values, so first and last frames pick up no rounding from the
    // decomposition or colour channels.
    if (t == 0) {
        return from;
    }
    if (t == 1) {
        return to;
    }
    return std::visit(
        [&](const auto& a) -> Value {
            using T = std::decay_t<decltype(a)>;
            return mix(a, std::get<T>(to), t);
        },
        from);
}

void setValue(View& view, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Rect>) {
                view.setFrame(v);
            } else if constexpr (std::is_same_v<T, double>) {
                view.setAlpha(v);
            } else if constexpr (std::is_same_v<T, Transform>) {
                view.setTransform(v);
            } else {
                view.setBackgroundColor(v);
            }
        },
        value);
}

} // namespace

bool ViewAnimation::viewWillChange(View& view, const Value& from, const Value& to) {
    // Values set by applyProgress pass straight through, neither recorded nor cancelling tracks.
    if (applying) {
        return true;
    }
    if (auto& stack = recordings(); !stack.empty()) {
        std::vector<Change>& changes = stack.back()->changes;
        for (Change& change : changes) {
            // The variant index identifies the property; a second change to the same property in
            // one block keeps the first from and only moves to.
            if (change.identity == &view && change.from.index() == from.index()) {
                change.to = to;
                return true;
            }
        }
        changes.push_back({view.weak_from_this(), &view, from, to, view.window() != nullptr});
        return true;
    }
    for (const auto& weak : runningAnimations()) {
        auto animation = weak.lock();
        if (!animation) {
            continue;
        }
        auto& tracks = animation->tracks_;
        auto it = std::find_if(tracks.begin(), tracks.end(), [&](const Track& track) {
            return track.to.index() == to.index() && track.view.lock().get() == &view;
        });
        if (it != tracks.end()) {
            // Re-setting the target of a running track is refused so the in-between value stays;
            // any other value drops the track and is taken.
            if (it->to == to) {
                return false;
            }
            tracks.erase(it);
            return true;
        }
    }
    return true;
}

void ViewAnimation::viewWillJoinWindow(const View& view) {
    if (auto& stack = recordings(); !stack.empty()) {
        // Only inside a block; start uses the list so views brought into a window by the block
        // take their new values without animating.
        stack.back()->joined.push_back(&view);
    }
}

std::shared_ptr<ViewAnimation> ViewAnimation::start(double duration,
                                                    const AnimationOptions& options,
                                                    const std::function<void()>& changes,
                                                    std::function<void(bool)> completion) {
    std::shared_ptr<ViewAnimation> animation(new ViewAnimation());
    animation->completion_ = std::move(completion);
    animation->duration_ = std::max(duration, 0.0);
    animation->options_ = options;
    animation->options_.delay = std::max(options.delay, 0.0);

    Recording recorded;
    recordings().push_back(&recorded);
    if (changes) {
        changes();
    }
    recordings().pop_back();
    for (const Change& change : recorded.changes) {
        auto view = change.view.lock();
        bool joined = std::find(recorded.joined.begin(), recorded.joined.end(), change.identity) !=
                      recorded.joined.end();
        // A change becomes a track only if the view still exists, was in a window at its first
        // change and still is, did not join one during the block, and ends at a different value.
        if (view && change.inWindow && !joined && view->window() && change.from != change.to) {
            animation->tracks_.push_back({view, change.from, change.to});
        }
    }

    auto& running = runningAnimations();
    std::erase_if(running, [](const auto& weak) { return weak.expired(); });
    std::vector<std::shared_ptr<ViewAnimation>> interrupted;
    for (const auto& weak : running) {
        auto other = weak.lock();
        // Only animations left with no tracks count as interrupted; others keep animating their
        // remaining tracks.
        if (other->release(animation->tracks_)) {
            interrupted.push_back(other);
        }
    }
    double total = animation->duration_ + animation->options_.delay;
    if (total > 0) {
        running.push_back(animation);
        animation->running_ = true;
        // Puts each tracked property back to its before-block value, where it stays through the
        // delay.
        animation->applyProgress(0);
        animation->startTime_ = foundation::RunLoop::main().now();
        // The timers keep the animation alive until it ends.
        animation->frameTimer_ = foundation::Timer::scheduledTimer(
            kFrameInterval, true, [animation](foundation::Timer&) {
                animation->step(foundation::RunLoop::main().now());
            });
        animation->endTimer_ = foundation::Timer::scheduledTimer(
            total, false, [animation](foundation::Timer&) { animation->finish(); });
    }
    // Interrupted completions run with false only after the new animation is registered and its
    // timers started, so they see its state.
    for (const auto& other : interrupted) {
        other->end(false);
    }
    // A zero total applies the end values and completes with true at once; older animations
    // already gave up these properties above.
    if (total <= 0) {
        animation->finish();
    }
    return animation;
}

ViewAnimation::~ViewAnimation() = default;

bool ViewAnimation::anyRunning() {
    const auto& running = runningAnimations();
    return std::any_of(running.begin(), running.end(), [](const auto& weak) {
        auto animation = weak.lock();
        return animation && animation->running_;
    });
}

void ViewAnimation::step(double now) {
    double elapsed = now - startTime_ - options_.delay;
    // During the delay frames do nothing; the views sit at the from values start set.
    if (elapsed < 0) {
        return;
    }
    // Checked before dividing, so a zero duration with a positive delay finishes on the first
    // frame after the delay instead of dividing by zero.
    if (elapsed >= duration_) {
        finish();
        return;
    }
    applyProgress(options_.spring ? springProgress(*options_.spring, duration_, elapsed)
                                  : curveProgress(options_.curve, elapsed / duration_));
}

void ViewAnimation::applyProgress(double progress) {
    Applying guard;
    for (const auto& track : tracks_) {
        if (auto view = track.view.lock()) {
            setValue(*view, mix(track.from, track.to, progress));
        }
    }
}

void ViewAnimation::finish() {
    if (!running_ && !completion_ && tracks_.empty()) {
        return;
    }
    applyProgress(1);
    end(true);
}

void ViewAnimation::end(bool finished) {
    // The timer lambdas may hold the last shared references; self keeps this object alive while
    // they are reset.
    auto self = shared_from_this();
    running_ = false;
    tracks_.clear();
    for (auto* timer : {&frameTimer_, &endTimer_}) {
        if (*timer) {
            (*timer)->invalidate();
            timer->reset();
        }
    }
    if (auto completion = std::move(completion_)) {
        // A moved-from std::function is left unspecified, so it is cleared explicitly and cannot
        // run twice if the completion re-enters end or finish.
        completion_ = nullptr;
        completion(finished);
    }
}

bool ViewAnimation::release(const std::vector<Track>& taken) {
    auto removed = std::erase_if(tracks_, [&](const Track& mine) {
        auto view = mine.view.lock();
        return view && std::any_of(taken.begin(), taken.end(), [&](const Track& other) {
                   // Taken when the newer animation tracks the same view and the same property
                   // (variant index); tracks of destroyed views stay.
                   return other.from.index() == mine.from.index() && other.view.lock() == view;
               });
    });
    return removed > 0 && tracks_.empty();
}

std::shared_ptr<ViewAnimation> animate(double duration, const std::function<void()>& changes,
                                       std::function<void(bool)> completion) {
    return ViewAnimation::start(duration, {}, changes, std::move(completion));
}

std::shared_ptr<ViewAnimation> animate(double duration, const AnimationOptions& options,
                                       const std::function<void()>& changes,
                                       std::function<void(bool)> completion) {
    return ViewAnimation::start(duration, options, changes, std::move(completion));
}

} // namespace ui
