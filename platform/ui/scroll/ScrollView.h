#pragma once

#include "platform/ui/scroll/ScrollAxisMotion.h"
#include "platform/ui/scroll/ScrollIndicator.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <string>

namespace foundation {
class Timer;
}

namespace layout {
class LayoutEngine;
}

namespace ui {

class PanGestureRecognizer;
class ScrollViewDelegate;

// A view that shows part of a larger content and moves it by dragging, flicking, the wheel and
// code.
//
// The content offset is the bounds origin. It ranges from (-inset.left, -inset.top) to the
// content size plus the right and bottom insets minus the bounds size (never below the start).
// Dragging follows the finger along each axis the view can scroll; past an edge the content
// stretches by a rubber band when bouncing and stops at the edge otherwise. On release it
// decelerates with the release velocity, springs back from beyond an edge, or with paging settles
// on a multiple of the bounds size (one page further when flicked), all on the main run loop's
// clock at 60 frames a second.
//
// A drag begins in the innermost scroll view that can scroll along the drag's first movement
// (horizontal when it moved more sideways than up or down): the pan of a view that cannot fails,
// and the pan of the next scroll view outwards takes the touch. A recognised drag cancels the
// touch of the view under the finger, so a button inside does not fire.
//
// While the content moves, and for a moment after, bars along the right and bottom edges show
// the visible part of the content on each axis it overflows, unless turned off for that axis.
//
// Wheel events move the content at once. A paging view keeps them as one drag until the wheel
// rests, then settles on the nearest page as a released drag does.
//
// Subviews constrained to the scroll view's edges lay out its content: its left and top are the
// content's origin and its right and bottom the content's size, which the layout engine hands to
// the scroll view unless a content size was set explicitly. Its width, height and centres are its
// frame's.
class ScrollView : public View {
public:
    ScrollView();
    explicit ScrollView(Rect frame);
    ~ScrollView() override;
    std::string className() const override { return "ScrollView"; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }

    Point contentOffset() const { return bounds().origin; }
    // Moves there at once, ending an animation or a deceleration first; a wheel drag ends there.
    void setContentOffset(Point offset);
    // Animated, it eases there in 0.3 s, telling the delegate of every frame and of the end; a
    // new call meanwhile heads for the new offset from where the content is.
    void setContentOffset(Point offset, bool animated);
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    // The range of the content offset at rest: from the start to the end of the content.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    // Told the new value after each change of the content size, until removed.
    using ContentSizeObserver = std::function<void(Size size)>;
    ObserverId addContentSizeObserver(ContentSizeObserver observer) {
        return contentSizeObservers_.add(std::move(observer));
    }
    void removeContentSizeObserver(ObserverId id) { contentSizeObservers_.remove(id); }
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets insets) { contentInset_ = insets; }

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    // Bounce along the axis even when the content is not larger than the bounds.
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }
    // Off, the view takes neither drags nor the wheel; code still moves it.
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // The recogniser of drags; created with the view's first touch or on first access.
    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer();

    // Moves the content by delta, within the content, as a drag that does not decelerate; with
    // paging, the drag lasts until no wheel event has come for a moment. Does nothing and answers
    // false when the content cannot move in the direction of delta's larger component.
    bool scrollByWheel(Point delta);

    // Where the scroll indicators are now, in the view's own coordinates.
    ScrollIndicator::Bars scrollIndicatorBars() const;
    // How opaque the scroll indicators are now, 0 when hidden.
    double scrollIndicatorAlpha() const;
    void drawOverSubviews(Canvas& canvas) const override;

    // Whether dragging along the axis can move the content: it is larger than the bounds with the
    // insets, or the view bounces with alwaysBounce set for the axis.
    bool canScroll(Axis axis) const;

    void setBounds(Rect bounds) override;
    std::shared_ptr<View> hitTest(Point point) override;

protected:
    // Called on every change of the content offset, before the delegate hears of it.
    virtual void contentOffsetDidChange() {}

private:
    friend class layout::LayoutEngine;
    friend class ScrollViewPan;

    // The content size the constraints give; ignored once a size was set explicitly.
    void setContentSizeFromLayout(Size size);
    void changeContentSize(Size size);
    void moveContent(Point offset);
    void handlePan(PanGestureRecognizer& pan);
    void beginDragging(PanGestureRecognizer& pan);
    void drag(PanGestureRecognizer& pan);
    void endDragging(Point velocity);
    void stopAnimation();
    void stopDecelerating();
    void startTimer();
    void stopTimerIfIdle();
    bool isMoving() const { return dragging_ || decelerating_ || animating_; }
    // The content moved or stopped: the indicators show, and fade once it rests.
    void showIndicators();
    // Marks where the bars are drawn.
    void indicatorsNeedDisplay(const ScrollIndicator::Bars& bars);
    void fadeIndicators();
    // The wheel rested: a paging view settles.
    void endWheelDragging();
    // A set in code ends a wheel drag where the content is, without settling.
    void cancelWheelDragging();
    // One frame of an animation or a deceleration.
    void step();

    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    Size contentSize_;
    bool contentSizeSet_ = false;
    foundation::ObserverList<Size> contentSizeObservers_;
    EdgeInsets contentInset_;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool scrollEnabled_ = true;
    bool dragging_ = false;
    bool decelerating_ = false;

    // Where a drag would put the content without edges: its offset then minus the translation.
    Point dragOrigin_;
    ScrollAxisMotion motionX_;
    ScrollAxisMotion motionY_;
    bool animating_ = false;
    Point animationFrom_;
    Point animationTo_;
    double animationStart_ = 0;
    std::shared_ptr<foundation::Timer> timer_;
    ScrollIndicator indicator_;
    std::shared_ptr<foundation::Timer> fadeTimer_;
    // Runs while a paging view's wheel drag waits for the next wheel event.
    std::shared_ptr<foundation::Timer> wheelTimer_;
};

} // namespace ui
