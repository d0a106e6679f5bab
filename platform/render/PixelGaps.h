#pragma once

#include <QRectF>
#include <QRegion>
#include <optional>
#include <vector>

namespace render {

// Which pixels opaque views leave out so that each gap of at least half a point between them
// still shows one where half a point is less than a pixel.
class PixelGaps {
public:
    // For each box (an exact device rectangle), the pixels it leaves out where a gap at least
    // `halfPoint` pixels wide would round away: of two boxes, the one the gap's middle falls in
    // gives up its row or column along the gap; a box inside the superview's edge (when that
    // counts) gives up the superview's edge row or column.
    static std::vector<QRegion> givenUp(const std::optional<QRectF>& superview,
                                        const std::vector<QRectF>& boxes, double halfPoint);
};

} // namespace render
