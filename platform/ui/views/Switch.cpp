/*
 * Moves a switch's thumb between its off and on ends. setOn records the new state and, when
 * animated inside a window, a repeating main-run-loop timer calls moveThumb each frame until the
 * eased move ends. Drawing derives the track from the bounds and the thumb from thumb_. The on
 * colour's opacity follows thumb_, so it fills in as the thumb crosses. Leaving a window,
 * destruction and a non-animated setOn all stop the timer and snap the thumb to its end.
 */
#include "platform/ui/views/Switch.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/animation/AnimationCurve.h"
#include "platform/ui/views/Canvas.h"

namespace ui {

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;

} // namespace

Switch::Switch() : Control(Rect{0, 0, kWidth, kHeight}) {}

Switch::~Switch() {
    stopThumb();
}

void Switch::setOn(bool on, bool animated) {
    on_ = on;
    setNeedsDisplay();
    double target = on ? 1 : 0;
    // A thumb already at its target jumps, and so does a switch outside a window, where no frames
    // would show.
    if (!animated || !window() || thumb_ == target) {
        stopThumb();
        thumb_ = target;
        return;
    }
    // Restarting from the current position lets a reversal in the middle of a move carry on
    // smoothly. An existing timer is reused because it reads these fields on every tick.
    thumbFrom_ = thumb_;
    moveStart_ = foundation::RunLoop::main().now();
    if (!timer_) {
        std::weak_ptr<View> weak = weak_from_this();
        timer_ =
            foundation::Timer::scheduledTimer(kFrameInterval, true, [weak](foundation::Timer&) {
                if (auto view = weak.lock()) {
                    static_cast<Switch&>(*view).moveThumb(foundation::RunLoop::main().now());
                }
            });
    }
}

void Switch::moveThumb(double now) {
    setNeedsDisplay();
    double target = on_ ? 1 : 0;
    // t reaches 1 kToggleDuration after moveStart_: 0.125 s in gives t = 0.5, halfway along the
    // ease-in-out curve.
    double t = (now - moveStart_) / kToggleDuration;
    if (t >= 1) {
        stopThumb();
        thumb_ = target;
        return;
    }
    thumb_ = thumbFrom_ + (target - thumbFrom_) * curveProgress(AnimationCurve::EaseInOut, t);
}

void Switch::stopThumb() {
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

Rect Switch::trackRect() const {
    Rect b = bounds();
    return {b.x() + (b.width() - kWidth) / 2, b.y() + (b.height() - kHeight) / 2, kWidth, kHeight};
}

Rect Switch::thumbRect() const {
    Rect track = trackRect();
    double diameter = kHeight - 2 * kThumbInset;
    // diameter = 31 - 4 = 27 and travel = 51 - 4 - 27 = 20, so thumb_ = 1 puts the thumb's left
    // edge 22 points from the track's.
    double travel = kWidth - 2 * kThumbInset - diameter;
    return {track.x() + kThumbInset + travel * thumb_, track.y() + kThumbInset, diameter, diameter};
}

void Switch::touchesEnded(Touch& touch) {
    // Still highlighted: the touch has stayed within reach of the control.
    if (isHighlighted()) {
        setOn(!on_, true);
        sendActionsForControlEvents(ControlEventValueChanged);
    }
    Control::touchesEnded(touch);
}

// Called on every view of a subtree that changes windows.
void Switch::willMoveToWindow(Window* newWindow) {
    if (!newWindow) {
        stopThumb();
        // Outside a window no frames run, so the thumb is placed at the end that matches on_.
        thumb_ = on_ ? 1 : 0;
    }
}

Rect Switch::ownContentRect() const {
    Rect b = bounds();
    // ownContentRect is measured from the bounds origin, which is why that origin is subtracted.
    return trackRect().offsetBy(-b.x(), -b.y());
}

void Switch::draw(Canvas& canvas) const {
    constexpr double outline = 1.5;
    Rect b = bounds();
    Rect track = ownContentRect();
    double radius = track.height() / 2;
    Path trackPath;
    trackPath.addRoundedRect(track, radius);
    Path inner;
    inner.addRoundedRect({track.x() + outline, track.y() + outline,
                          track.width() - outline - outline, track.height() - outline - outline},
                         radius - outline);
    canvas.fillPath(trackPath, tintColor_, true);
    canvas.fillPath(inner, Color::white(), true);
    // Skipped at 0, so a switch that is fully off draws no on colour at all.
    if (thumb_ > 0) {
        canvas.save();
        canvas.multiplyOpacity(thumb_);
        canvas.fillPath(trackPath, onTintColor_, true);
        canvas.restore();
    }
    canvas.fillEllipse(thumbRect().offsetBy(-b.x(), -b.y()), thumbTintColor_,
                       {Color::rgb(0, 0, 0, 40 / 255.0), 0.5});
}

void Switch::describe(std::string& out) const {
    out += on_ ? " on" : " off";
}

} // namespace ui
