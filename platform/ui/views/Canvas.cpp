/*
 * The base canvas keeps no pixels, so pictureOf returns null without calling the drawing.
 */
#include "platform/ui/views/Canvas.h"

#include "platform/ui/views/Image.h"

namespace ui {

std::shared_ptr<Image> Canvas::pictureOf(foundation::Rect, const std::function<void(Canvas&)>&) {
    return nullptr;
}

} // namespace ui
