#include "platform/render/PixelGaps.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr double kSlack = 1e-6;

// A box's extent along one axis.
struct Span {
    double start;
    double end;
};

struct Pixels {
    int start;
    int end;
    int size() const { return end - start; }
};

Span along(const QRectF& box, Qt::Orientation axis) {
    return axis == Qt::Vertical ? Span{box.top(), box.bottom()} : Span{box.left(), box.right()};
}

Span across(const QRectF& box, Qt::Orientation axis) {
    return along(box, axis == Qt::Vertical ? Qt::Horizontal : Qt::Vertical);
}

// The pixels a span covers filled without antialiasing, as the canvas fills it: its edges
// rounded, or the pixel around its middle when it is thinner than one.
Pixels pixels(Span span) {
    if (span.end - span.start < 1) {
        const int middle = static_cast<int>(std::floor((span.start + span.end) / 2));
        return {middle, middle + 1};
    }
    return {static_cast<int>(std::floor(span.start + 0.5)),
            static_cast<int>(std::floor(span.end + 0.5))};
}

Pixels common(Pixels a, Pixels b) {
    return {std::max(a.start, b.start), std::min(a.end, b.end)};
}

// One row (or column) of pixels at `line` along the axis, over `over` across it.
QRect band(Qt::Orientation axis, int line, Pixels over) {
    return axis == Qt::Vertical ? QRect(over.start, line, over.size(), 1)
                                : QRect(line, over.start, 1, over.size());
}

bool keepsGap(double width, double halfPoint) {
    return width >= halfPoint - kSlack && width < 1;
}

// A box inside its superview's edge, by a gap whose pixel rounded away, gives up that edge's
// row (or column) of the superview.
void keepGapsInside(const QRectF& superview, const QRectF& box, Qt::Orientation axis,
                    double halfPoint, QRegion& givenUp) {
    const Span inner = along(box, axis);
    const Span outer = along(superview, axis);
    const Pixels mine = pixels(inner);
    const Pixels theirs = pixels(outer);
    const Pixels over = common(pixels(across(box, axis)), pixels(across(superview, axis)));
    if (mine.size() <= 1 || over.size() <= 0) {
        return;
    }
    if (keepsGap(inner.start - outer.start, halfPoint) && mine.start == theirs.start) {
        givenUp += band(axis, theirs.start, over);
    }
    if (keepsGap(outer.end - inner.end, halfPoint) && mine.end == theirs.end) {
        givenUp += band(axis, theirs.end - 1, over);
    }
}

// Of a box and one after it along the axis, by a gap whose pixel rounded away, the one the
// gap's middle falls in gives up its row (or column) next to the gap, unless it is a pixel thin.
void keepGapBetween(const QRectF& first, const QRectF& second, Qt::Orientation axis,
                    double halfPoint, QRegion& firstGivesUp, QRegion& secondGivesUp) {
    const Span before = along(first, axis);
    const Span after = along(second, axis);
    if (!keepsGap(after.start - before.end, halfPoint)) {
        return;
    }
    const Pixels a = pixels(before);
    const Pixels b = pixels(after);
    const Pixels over = common(pixels(across(first, axis)), pixels(across(second, axis)));
    if (a.end != b.start || over.size() <= 0) {
        return;
    }
    const bool middleInFirst = std::floor((before.end + after.start) / 2) < a.end;
    if ((middleInFirst || b.size() == 1) && a.size() > 1) {
        firstGivesUp += band(axis, a.end - 1, over);
    } else if (b.size() > 1) {
        secondGivesUp += band(axis, b.start, over);
    }
}

} // namespace

std::vector<QRegion> PixelGaps::givenUp(const std::optional<QRectF>& superview,
                                        const std::vector<QRectF>& boxes, double halfPoint) {
    std::vector<QRegion> out(boxes.size());
    if (halfPoint >= 1) {
        return out;
    }
    for (Qt::Orientation axis : {Qt::Vertical, Qt::Horizontal}) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (superview) {
                keepGapsInside(*superview, boxes[i], axis, halfPoint, out[i]);
            }
            for (std::size_t j = 0; j < boxes.size(); ++j) {
                if (j != i) {
                    keepGapBetween(boxes[i], boxes[j], axis, halfPoint, out[i], out[j]);
                }
            }
        }
    }
    return out;
}

} // namespace render
