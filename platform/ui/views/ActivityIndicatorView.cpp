/*
 * A spinner whose rotation advances one stroke per timer tick. A repeating timer exists only while
 * the view animates and is in a window. startAnimating, stopAnimating and window moves all go
 * through updateTimer, which creates or invalidates that timer. Each tick advances step_ modulo
 * kStrokes and asks for a redraw, and draw turns the stroke fan by angle().
 */
#include "platform/ui/views/ActivityIndicatorView.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/views/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

ActivityIndicatorView::ActivityIndicatorView() : View(Rect{0, 0, kSize, kSize}) {
    // The spinner only shows state and takes no interaction.
    setUserInteractionEnabled(false);
}

ActivityIndicatorView::~ActivityIndicatorView() {
    // Stops the run loop firing the timer after the view is gone.
    if (timer_) {
        timer_->invalidate();
    }
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    updateTimer(window() != nullptr);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    // step_ is kept, so a restart continues from the same stroke.
    setNeedsDisplay();
    updateTimer(window() != nullptr);
}

double ActivityIndicatorView::angle() const {
    // For example, step 3 gives 3·2π/12 = π/2.
    return step_ * 2 * std::numbers::pi / kStrokes;
}

// Called on every view of a subtree that changes windows.
void ActivityIndicatorView::willMoveToWindow(Window* newWindow) {
    // Decided from the window being moved to.
    updateTimer(newWindow != nullptr);
}

void ActivityIndicatorView::updateTimer(bool inWindow) {
    bool run = animating_ && inWindow;
    if (run && !timer_) {
        // The timer holds only a weak pointer, so it does not keep the view alive. After the view
        // is destroyed, a tick does nothing.
        std::weak_ptr<View> weak = weak_from_this();
        timer_ = foundation::Timer::scheduledTimer(kStepInterval, true, [weak](foundation::Timer&) {
            if (auto view = weak.lock()) {
                auto& self = static_cast<ActivityIndicatorView&>(*view);
                // Wraps from 11 back to 0.
                self.step_ = (self.step_ + 1) % kStrokes;
                self.setNeedsDisplay();
            }
        });
    } else if (!run && timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

void ActivityIndicatorView::draw(Canvas& canvas) const {
    Size size = bounds().size;
    double radius = std::min(size.width, size.height) / 2;
    if (radius <= 0 || color_.isClear()) {
        return;
    }
    double width = radius * 0.2;
    // The fading starts from the colour as drawn, whose alpha is in 1/255 steps.
    double alpha = std::round(color_.alpha * 255) / 255;
    canvas.save();
    canvas.translate(size.width / 2, size.height / 2);
    // The canvas rotates in degrees, so the radians are converted.
    canvas.rotate(angle() * 180 / std::numbers::pi);
    for (int i = 0; i < kStrokes; ++i) {
        // Alpha falls linearly behind the leading stroke: full for i = 0, down to a quarter for i
        // = 11.
        Color faded = color_.withAlpha(alpha * (1 - 0.75 * i / (kStrokes - 1)));
        canvas.strokeLine({0, -radius * 0.5}, {0, -radius + width / 2}, faded, width);
        // Each following stroke is turned back by 30 degrees, so the fading tail trails the
        // leading stroke.
        canvas.rotate(-360.0 / kStrokes);
    }
    canvas.restore();
}

} // namespace ui
