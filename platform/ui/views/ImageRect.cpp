/*
 * Computes where an image is drawn in bounds-sized space for a content mode: stretched to the
 * bounds, scaled keeping its aspect to fit or fill, or kept at its size and centred, top-centred
 * or left-centred.
 */
#include "platform/ui/views/ImageRect.h"

#include <algorithm>

namespace ui {

foundation::Rect imageRect(ContentMode mode, foundation::Size image, foundation::Size bounds) {
    double w = bounds.width;
    double h = bounds.height;
    double iw = image.width;
    double ih = image.height;
    // An image with no width or height is stretched to the bounds, whatever the mode.
    if (mode == ContentMode::ScaleToFill || iw <= 0 || ih <= 0) {
        return {0, 0, w, h};
    }
    if (mode == ContentMode::ScaleAspectFit || mode == ContentMode::ScaleAspectFill) {
        // Fit takes the smaller ratio and fill the larger one. For a 100×50 image in 200×200
        // bounds, fit scales by 2 to 200×100 at y 50. Fill scales by 4 to 400×200 at x -100.
        double s = mode == ContentMode::ScaleAspectFit ? std::min(w / iw, h / ih)
                                                       : std::max(w / iw, h / ih);
        iw *= s;
        ih *= s;
    }
    switch (mode) {
    case ContentMode::Top:
        return {(w - iw) / 2, 0, iw, ih};
    case ContentMode::Left:
        return {0, (h - ih) / 2, iw, ih};
    default:
        return {(w - iw) / 2, (h - ih) / 2, iw, ih};
    }
}

} // namespace ui
