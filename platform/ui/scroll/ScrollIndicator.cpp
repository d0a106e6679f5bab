#include "platform/ui/scroll/ScrollIndicator.h"

#include "platform/ui/views/Canvas.h"

#include <algorithm>

namespace ui {

namespace {

struct Span {
    double start;
    double length;
};

// How far the content with its insets reaches past the view along one axis.
double range(double view, double content, double before, double after) {
    return content + before + after - view;
}

// Where the bar lies along a track of `track` points: its length is the visible fraction of the
// content, its start the scrolled fraction of what is left of the track.
Span span(double view, double content, double before, double after, double offset, double track) {
    double extent = content + before + after;
    double length =
        std::clamp(track * view / extent, std::min(ScrollIndicator::minimumLength, track), track);
    double reach = extent - view;
    double position = offset + before;
    double over = position < 0 ? -position : std::max(0.0, position - reach);
    length = std::max(std::min(ScrollIndicator::minimumSquashedLength, length), length - over);
    return {std::clamp(position / reach, 0.0, 1.0) * (track - length), length};
}

} // namespace

ScrollIndicator::Bars ScrollIndicator::bars(const Scroll& s) {
    const foundation::Size& view = s.viewSize;
    const foundation::EdgeInsets& inset = s.contentInset;
    bool horizontal =
        s.showsHorizontal && range(view.width, s.contentSize.width, inset.left, inset.right) > 0;
    bool vertical =
        s.showsVertical && range(view.height, s.contentSize.height, inset.top, inset.bottom) > 0;
    // With both bars, each track stops short of the corner the other one runs into.
    double corner = horizontal && vertical ? thickness + edgeInset : 0;
    Bars bars;
    double across = view.width - 2 * edgeInset - corner;
    if (horizontal && across > 0 && view.height >= thickness + edgeInset) {
        Span x = span(view.width, s.contentSize.width, inset.left, inset.right, s.contentOffset.x,
                      across);
        bars.horizontal = foundation::Rect(edgeInset + x.start, view.height - edgeInset - thickness,
                                           x.length, thickness);
    }
    double down = view.height - 2 * edgeInset - corner;
    if (vertical && down > 0 && view.width >= thickness + edgeInset) {
        Span y = span(view.height, s.contentSize.height, inset.top, inset.bottom, s.contentOffset.y,
                      down);
        bars.vertical = foundation::Rect(view.width - edgeInset - thickness, edgeInset + y.start,
                                         thickness, y.length);
    }
    return bars;
}

void ScrollIndicator::show(double now) {
    shown_ = true;
    shownAt_ = now;
}

double ScrollIndicator::alpha(double now, bool moving) const {
    if (!shown_) {
        return 0;
    }
    if (moving) {
        return 1;
    }
    double fading = now - shownAt_ - holdDuration;
    return std::clamp(1 - fading / fadeDuration, 0.0, 1.0);
}

void ScrollIndicator::draw(Canvas& canvas, const Bars& bars, double alpha) {
    if (alpha <= 0) {
        return;
    }
    Path path;
    for (const auto& bar : {bars.horizontal, bars.vertical}) {
        if (bar) {
            path.addRoundedRect(*bar, thickness / 2);
        }
    }
    if (!path.isEmpty()) {
        canvas.fillPath(path, color.withAlpha(color.alpha * alpha), true);
    }
}

} // namespace ui
