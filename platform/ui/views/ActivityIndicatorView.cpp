#include "platform/ui/views/ActivityIndicatorView.h"

#include "platform/foundation/Timer.h"

#include <numbers>

namespace ui {

ActivityIndicatorView::ActivityIndicatorView() : View(Rect{0, 0, kSize, kSize}) {
    setUserInteractionEnabled(false);
}

ActivityIndicatorView::~ActivityIndicatorView() {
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
    updateTimer(window() != nullptr);
}

double ActivityIndicatorView::angle() const {
    return step_ * 2 * std::numbers::pi / kStrokes;
}

// Called on every view of a subtree that changes windows.
void ActivityIndicatorView::willMoveToWindow(Window* newWindow) {
    updateTimer(newWindow != nullptr);
}

void ActivityIndicatorView::updateTimer(bool inWindow) {
    bool run = animating_ && inWindow;
    if (run && !timer_) {
        std::weak_ptr<View> weak = weak_from_this();
        timer_ = foundation::Timer::scheduledTimer(kStepInterval, true, [weak](foundation::Timer&) {
            if (auto view = weak.lock()) {
                auto& self = static_cast<ActivityIndicatorView&>(*view);
                self.step_ = (self.step_ + 1) % kStrokes;
            }
        });
    } else if (!run && timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

} // namespace ui
