#pragma once

#include "platform/ui/gestures/GestureRecognizer.h"

namespace ui {

// Recognises a finger put down and lifted without moving far.
class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;

private:
    foundation::Point start_;
};

} // namespace ui
