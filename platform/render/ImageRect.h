#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/views/ImageView.h"

#include <QRectF>

namespace render {

// Where an image of `image` points is drawn in a view of `bounds` points for a content mode.
QRectF imageRect(ui::ContentMode mode, foundation::Size image, foundation::Size bounds);

} // namespace render
