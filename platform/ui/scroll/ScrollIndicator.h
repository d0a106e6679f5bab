#pragma once

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"

#include <optional>

namespace ui {

class Canvas;

// The thin rounded bars a scroll view shows along its right and bottom edges while its content
// moves: where they lie for an offset, and how opaque they are on the run loop's clock.
class ScrollIndicator {
public:
    static constexpr double thickness = 2.5;
    // Between a bar and the view's edges, and between the two bars' ends.
    static constexpr double edgeInset = 2.5;
    static constexpr double minimumLength = 36;
    // Over-scrolled, a bar shrinks by the overshoot down to this.
    static constexpr double minimumSquashedLength = 7;
    static constexpr foundation::Color color = foundation::Color::grey(34, 0.35);
    // Fully shown this long after the content stops, then fading out over fadeDuration.
    static constexpr double holdDuration = 0.5;
    static constexpr double fadeDuration = 0.25;

    // What the bars are placed from: the scroll view's size, content and flags.
    struct Scroll {
        foundation::Size viewSize;
        foundation::Size contentSize;
        foundation::EdgeInsets contentInset;
        foundation::Point contentOffset;
        bool showsHorizontal = true;
        bool showsVertical = true;
    };
    // In the view's own coordinates (its bounds' top left at (0, 0)). An axis has no bar when its
    // flag is off or the content with its insets is not larger than the view.
    struct Bars {
        std::optional<foundation::Rect> horizontal;
        std::optional<foundation::Rect> vertical;
        friend bool operator==(const Bars&, const Bars&) = default;
    };
    static Bars bars(const Scroll& scroll);
    // Draws the bars in the view's own coordinates, `alpha` as opaque as when fully shown.
    static void draw(Canvas& canvas, const Bars& bars, double alpha);

    // The content moved, or its motion ended, at now.
    void show(double now);
    // 0 to 1: fully while moving and for holdDuration after the last show, then fading.
    double alpha(double now, bool moving) const;

private:
    bool shown_ = false;
    double shownAt_ = 0;
};

} // namespace ui
