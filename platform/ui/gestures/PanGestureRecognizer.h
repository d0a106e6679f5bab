#pragma once

#include "platform/ui/gestures/GestureRecognizer.h"

namespace ui {

// Recognises a finger dragging; reports translation and velocity.
class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    foundation::Point translationInView(const View* view) const;
    void setTranslation(foundation::Point translation, const View* view);
    // Points per second.
    foundation::Point velocityInView(const View* view) const;

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    // Whether a drag that has moved by this much, from this start, may begin the gesture.
    virtual bool canBeginWithTranslation(foundation::Point start,
                                         foundation::Point translation) const;

private:
    void track(const Touch& touch);

    foundation::Point touchDown_;
    // Translation is measured from here.
    foundation::Point start_;
    foundation::Point current_;
    foundation::Point velocity_;
    double lastTimestamp_ = 0;
};

} // namespace ui
