#pragma once

#include "platform/ui/views/Control.h"

#include <memory>

namespace foundation {
class Timer;
}

namespace ui {

// An on/off switch: a rounded track with a round thumb at the end it is set to. A tap flips it
// and sends ValueChanged; setOn sends nothing. The track is 51 x 31 points, centred in the
// bounds whatever their size.
class Switch : public Control {
public:
    static constexpr double kWidth = 51;
    static constexpr double kHeight = 31;
    // Gap between the thumb and the track's edge.
    static constexpr double kThumbInset = 2;
    static constexpr double kToggleDuration = 0.25;

    Switch();
    ~Switch() override;
    std::string className() const override { return "Switch"; }

    bool isOn() const { return on_; }
    // Animated, the thumb moves over kToggleDuration on the main run loop's clock while the
    // switch is in a window, from wherever it is; otherwise it jumps.
    void setOn(bool on, bool animated = false);
    Color onTintColor() const { return onTintColor_; }
    void setOnTintColor(Color color) {
        onTintColor_ = color;
        setNeedsDisplay();
    }
    Color thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(Color color) {
        thumbTintColor_ = color;
        setNeedsDisplay();
    }
    // The outline of the track while off.
    Color tintColor() const { return tintColor_; }
    void setTintColor(Color color) {
        tintColor_ = color;
        setNeedsDisplay();
    }

    // Where the thumb is: 0 at the off end, 1 at the on end, in between while it moves.
    double thumbPosition() const { return thumb_; }
    // The track and the thumb as drawn, in bounds coordinates.
    Rect trackRect() const;
    Rect thumbRect() const;

    Size intrinsicContentSize() const override { return {kWidth, kHeight}; }
    Size sizeThatFits(Size) const override { return {kWidth, kHeight}; }
    void touchesEnded(Touch& touch) override;
    bool hasOwnContent() const override { return true; }
    Rect ownContentRect() const override;
    // Off, a white track outlined in the tint colour; the on colour covers it as the thumb
    // crosses.
    void draw(Canvas& canvas) const override;
    void describe(std::string& out) const override;
    void willMoveToWindow(Window* newWindow) override;

private:
    void moveThumb(double now);
    void stopThumb();

    bool on_ = false;
    double thumb_ = 0;
    double thumbFrom_ = 0;
    double moveStart_ = 0;
    std::shared_ptr<foundation::Timer> timer_;
    Color onTintColor_ = Color::rgb(76, 217, 100);
    Color thumbTintColor_ = Color::white();
    Color tintColor_ = Color::grey(229);
};

} // namespace ui
