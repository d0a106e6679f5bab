#pragma once

#include "platform/foundation/Geometry.h"

#include <memory>

namespace ui {

class View;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the screen, in window coordinates, with the view it began in.
struct Touch {
    foundation::Point windowLocation;
    foundation::Point previousWindowLocation;
    double timestamp = 0;
    TouchPhase phase = TouchPhase::Began;
    std::weak_ptr<View> view;

    foundation::Point locationInView(const View* view) const;
    foundation::Point previousLocationInView(const View* view) const;
};

} // namespace ui
