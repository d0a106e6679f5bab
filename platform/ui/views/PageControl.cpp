/*
 * Implements the row of page dots. The page count and current page are clamped, the row is sized
 * from the dot constants and centred in the bounds, and a tap that ends on the control moves one
 * page towards the half it touched. Setting the count re-clamps the current page through
 * setCurrentPage.
 */
#include "platform/ui/views/PageControl.h"

#include "platform/ui/views/Canvas.h"

#include <algorithm>

namespace ui {

PageControl::PageControl() = default;

PageControl::PageControl(Rect frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    pages = std::max(pages, 0);
    if (pages != numberOfPages_) {
        numberOfPages_ = pages;
        // Re-clamps the current page to the new count; for example, page 4 becomes 2 when the
        // count drops to 3.
        setCurrentPage(currentPage_);
        invalidateIntrinsicContentSize();
    }
}

void PageControl::setCurrentPage(int page) {
    // With no pages, the upper bound is 0, so the page becomes 0.
    currentPage_ = std::clamp(page, 0, std::max(numberOfPages_ - 1, 0));
    setNeedsDisplay();
}

bool PageControl::showsDots() const {
    return numberOfPages_ > 1 || (numberOfPages_ == 1 && !hidesForSinglePage_);
}

Size PageControl::sizeForNumberOfPages(int pages) {
    pages = std::max(pages, 0);
    // Three pages give 3×7 + 2×9 = 39 points.
    double width = pages == 0 ? 0 : pages * kDotSize + (pages - 1) * kDotSpacing;
    return {width, kHeight};
}

Rect PageControl::dotRect(int page) const {
    Rect b = bounds();
    double rowWidth = sizeForNumberOfPages(numberOfPages_).width;
    // The row starts centred in the bounds, then each page adds one dot and one gap. In bounds 100
    // wide, three pages start at 30.5, so page 1 sits at 46.5.
    double x = b.x() + (b.width() - rowWidth) / 2 + page * (kDotSize + kDotSpacing);
    return {x, b.y() + (b.height() - kDotSize) / 2, kDotSize, kDotSize};
}

void PageControl::touchesEnded(Touch& touch) {
    // Still highlighted: the touch has stayed within reach of the control.
    if (isHighlighted() && showsDots()) {
        Rect b = bounds();
        // A touch left of the middle goes back, and one at or right of the middle goes forward. At
        // either end the clamp keeps the page where it is and no event is sent.
        int step = touch.locationInView(this).x < b.midX() ? -1 : 1;
        int before = currentPage_;
        setCurrentPage(currentPage_ + step);
        if (currentPage_ != before) {
            sendActionsForControlEvents(ControlEventValueChanged);
        }
    }
    Control::touchesEnded(touch);
}

Rect PageControl::ownContentRect() const {
    Rect rect = View::ownContentRect();
    if (!showsDots()) {
        return rect;
    }
    Rect b = bounds();
    // The first and last dots together span the whole row.
    return rect.united(dotRect(0).united(dotRect(numberOfPages_ - 1)).offsetBy(-b.x(), -b.y()));
}

void PageControl::draw(Canvas& canvas) const {
    if (!showsDots()) {
        return;
    }
    Rect b = bounds();
    for (int page = 0; page < numberOfPages_; ++page) {
        canvas.fillEllipse(
            dotRect(page).offsetBy(-b.x(), -b.y()),
            page == currentPage_ ? currentPageIndicatorTintColor_ : pageIndicatorTintColor_, {});
    }
}

void PageControl::describe(std::string& out) const {
    if (numberOfPages_ > 0) {
        out += " page " + std::to_string(currentPage_ + 1) + "/" + std::to_string(numberOfPages_);
    }
}

} // namespace ui
