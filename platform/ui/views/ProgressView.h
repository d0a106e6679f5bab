#pragma once

#include "platform/ui/views/View.h"

#include <memory>

namespace foundation {
class Timer;
}

namespace ui {

// A thin bar that shows how far something has got: the track across the whole width, the
// progress tint over the first part; animated changes ease there in a quarter of a second.
class ProgressView : public View {
public:
    static constexpr double kAnimationDuration = 0.25;
    // The bar's height when it sizes itself.
    static constexpr double kBarHeight = 2;

    ProgressView();
    ~ProgressView() override;
    std::string className() const override { return "ProgressView"; }

    // From 0 to 1 (values outside are clamped).
    double progress() const { return progress_; }
    void setProgress(double progress, bool animated = false);
    // The fraction drawn now: the progress, or on the way to it while animating.
    double shownProgress() const { return shown_; }

    Color progressTintColor() const { return progressTint_; }
    void setProgressTintColor(Color color) {
        progressTint_ = color;
        setNeedsDisplay();
    }
    Color trackTintColor() const { return trackTint_; }
    void setTrackTintColor(Color color) {
        trackTint_ = color;
        setNeedsDisplay();
    }

    Size intrinsicContentSize() const override { return {noIntrinsicMetric, kBarHeight}; }
    bool hasOwnContent() const override { return true; }
    void draw(Canvas& canvas) const override;
    void describe(std::string& out) const override;

private:
    void stopAnimation();

    double progress_ = 0;
    double shown_ = 0;
    Color progressTint_ = Color::rgb(0, 122, 255);
    Color trackTint_ = Color::grey(182);
    std::shared_ptr<foundation::Timer> timer_;
};

} // namespace ui
