#pragma once

#include "platform/ui/views/View.h"

#include <memory>

namespace foundation {
class Timer;
}

namespace ui {

// A large spinner: twelve strokes around the centre that turn one step at a time, a turn a
// second on the main run loop's clock, while it animates and is in a window.
class ActivityIndicatorView : public View {
public:
    static constexpr int kStrokes = 12;
    static constexpr double kSize = 37;
    static constexpr double kStepInterval = 1.0 / kStrokes;

    ActivityIndicatorView();
    ~ActivityIndicatorView() override;
    std::string className() const override { return "ActivityIndicatorView"; }

    Color color() const { return color_; }
    void setColor(Color color) {
        color_ = color;
        setNeedsDisplay();
    }

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // The rotation of the leading stroke from the top, clockwise, in radians: whole steps.
    double angle() const;

    Size intrinsicContentSize() const override { return {kSize, kSize}; }
    bool hasOwnContent() const override { return true; }
    // Twelve round-capped strokes around the centre: the leading one, turned by the angle, in
    // full colour, the ones behind it fading.
    void draw(Canvas& canvas) const override;
    void willMoveToWindow(Window* newWindow) override;

private:
    // Runs the step timer exactly while animating in a window.
    void updateTimer(bool inWindow);

    Color color_ = Color::white();
    bool animating_ = false;
    int step_ = 0;
    std::shared_ptr<foundation::Timer> timer_;
};

} // namespace ui
