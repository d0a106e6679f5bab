/*
 * Moves the bar's drawn fraction, shown_, toward the clamped progress. setProgress either jumps
 * there or starts a repeating main-run-loop timer that eases shown_ from wherever it is over
 * kAnimationDuration. draw fills the track, then the first shown_ of the width with the progress
 * tint. A new setProgress, the end of the easing and destruction all stop the timer through
 * stopAnimation, so at most one runs.
 */
#include "platform/ui/views/ProgressView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/views/Canvas.h"

#include <algorithm>
#include <cstdio>

namespace ui {

ProgressView::ProgressView() {
    setUserInteractionEnabled(false);
}

ProgressView::~ProgressView() {
    stopAnimation();
}

void ProgressView::setProgress(double progress, bool animated) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    stopAnimation();
    // An equal value needs no timer: shown_ is already at its target.
    if (!animated || progress_ == shown_) {
        shown_ = progress_;
        setNeedsDisplay();
        return;
    }
    auto& loop = foundation::RunLoop::main();
    const double from = shown_;
    const double start = loop.now();
    timer_ = foundation::Timer::scheduledTimer(
        1.0 / 60, true, [weak = weakSelf<ProgressView>(), from, start](foundation::Timer& timer) {
            auto self = weak.lock();
            if (!self) {
                timer.invalidate();
                return;
            }
            const double t =
                std::min(1.0, (foundation::RunLoop::main().now() - start) / kAnimationDuration);
            // Ease out.
            const double eased = 1 - (1 - t) * (1 - t);
            self->shown_ = from + (self->progress_ - from) * eased;
            if (t >= 1) {
                self->shown_ = self->progress_;
                self->stopAnimation();
            }
            self->setNeedsDisplay();
        });
}

void ProgressView::stopAnimation() {
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

void ProgressView::draw(Canvas& canvas) const {
    const Size size = bounds().size;
    canvas.fillRect({{0, 0}, size}, trackTint_);
    canvas.fillRect({0, 0, size.width * shown_, size.height}, progressTint_);
}

void ProgressView::describe(std::string& out) const {
    char text[32];
    std::snprintf(text, sizeof text, " %g", progress_);
    out += text;
}

} // namespace ui
