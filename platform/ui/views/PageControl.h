#pragma once

#include "platform/ui/views/Control.h"

namespace ui {

// A row of dots, one per page, the current one in its own colour. A tap on the left or right
// half turns one page that way and sends ValueChanged; setting the page sends nothing.
class PageControl : public Control {
public:
    static constexpr double kDotSize = 7;
    // Space between two dots.
    static constexpr double kDotSpacing = 9;
    static constexpr double kHeight = 37;

    PageControl();
    explicit PageControl(Rect frame);
    std::string className() const override { return "PageControl"; }

    int numberOfPages() const { return numberOfPages_; }
    // Negative counts are 0; the current page is kept within the pages.
    void setNumberOfPages(int pages);
    int currentPage() const { return currentPage_; }
    // Kept within 0 and numberOfPages - 1 (0 without pages).
    void setCurrentPage(int page);
    Color pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
    void setPageIndicatorTintColor(Color color) {
        pageIndicatorTintColor_ = color;
        setNeedsDisplay();
    }
    Color currentPageIndicatorTintColor() const { return currentPageIndicatorTintColor_; }
    void setCurrentPageIndicatorTintColor(Color color) {
        currentPageIndicatorTintColor_ = color;
        setNeedsDisplay();
    }
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) {
        hidesForSinglePage_ = hides;
        setNeedsDisplay();
    }

    // Whether the dots show: not without pages, nor for a single page that hides.
    bool showsDots() const;
    // The dot of a page in bounds coordinates; the row is centred in the bounds.
    Rect dotRect(int page) const;
    // Width of the row of dots by the height of the control.
    static Size sizeForNumberOfPages(int pages);
    Size intrinsicContentSize() const override { return sizeForNumberOfPages(numberOfPages_); }

    void touchesEnded(Touch& touch) override;
    bool hasOwnContent() const override { return showsDots(); }
    // The bounds and the row of dots, which reaches past them when they are narrower.
    Rect ownContentRect() const override;
    void draw(Canvas& canvas) const override;
    void describe(std::string& out) const override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
    Color pageIndicatorTintColor_ = Color::white().withAlpha(0.35);
    Color currentPageIndicatorTintColor_ = Color::white();
    bool hidesForSinglePage_ = false;
};

} // namespace ui
