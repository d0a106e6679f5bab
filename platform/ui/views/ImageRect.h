#pragma once

#include "platform/foundation/Geometry.h"

namespace ui {

enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center, Top, Left };

// Where an image of `image` points is drawn in a view of `bounds` points for a content mode.
foundation::Rect imageRect(ContentMode mode, foundation::Size image, foundation::Size bounds);

} // namespace ui
