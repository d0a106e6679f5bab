/*
 * Scrolls content by moving the view's bounds origin, which is the content offset. Every move goes
 * through moveContent and setBounds, which show the indicators and tell the delegate. A finger
 * drag reaches handlePan through a private pan recognizer and runs beginDragging, drag and
 * endDragging in that order. On release, each axis gets a ScrollAxisMotion, a decay or a spring.
 * One repeating frame timer advances these motions and animated offset changes in step, and stops
 * once neither animating_ nor decelerating_ is set. Wheel scrolling counts as a drag too. Methods
 * that call the delegate first take a strong reference to the view, because a callback may let its
 * last owner go.
 */
#include "platform/ui/scroll/ScrollView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/animation/AnimationCurve.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Both the motion timer and the fade timer tick once per frame at 60 frames per second.
constexpr double kFrameInterval = 1.0 / 60.0;
// How long, in seconds, setContentOffset(offset, true) takes to ease to its target.
constexpr double kAnimationDuration = 0.3;
// How hard the rubber band pulls: a drag of d past the edge of a view of size s stretches the
// content by (1 - 1 / (d k / s + 1)) s.
constexpr double kRubberBand = 0.55;
// Released faster than this (points per second), paging moves on to the next page.
constexpr double kPageFlickVelocity = 300;
// A paging view's wheel drag ends when no wheel event came for this long.
constexpr double kWheelRest = 0.15;

const Axis kAxes[] = {Axis::Horizontal, Axis::Vertical};

// Gives a writable reference to one component, so the per-axis loops can set either x or y.
double& slot(Point& p, Axis axis) {
    return axis == Axis::Horizontal ? p.x : p.y;
}
double at(Point p, Axis axis) {
    return axis == Axis::Horizontal ? p.x : p.y;
}
double at(Size s, Axis axis) {
    return axis == Axis::Horizontal ? s.width : s.height;
}

// A tie goes to the vertical axis: a delta of (3, -3) gives Vertical.
Axis mainAxis(Point delta) {
    return std::abs(delta.x) > std::abs(delta.y) ? Axis::Horizontal : Axis::Vertical;
}

// For example, an overshoot of 100 in a view of 550 gives 100 * 0.55 / 550 = 0.1, so the stretch
// is (1 - 1 / 1.1) * 550, about 50. The stretch stays below size, and a zero size gives no
// stretch.
double stretch(double overshoot, double size) {
    return size > 0 ? (1 - 1 / (overshoot * kRubberBand / size + 1)) * size : 0;
}

// The overshoot that shows a stretch; the inverse of stretch().
double overshoot(double stretched, double size) {
    // Continuing that example, a stretch of 50 at size 550 gives 50 * 550 / (500 * 0.55) = 100. A
    // stretch at or beyond size would divide by zero or turn negative, so it is returned
    // unchanged.
    return size > stretched ? stretched * size / ((size - stretched) * kRubberBand) : stretched;
}

} // namespace

// The scroll view's drag recogniser: it begins only along an axis its view can scroll, and a
// finger coming down stops the content.
class ScrollViewPan : public PanGestureRecognizer {
public:
    // Passes each state change of the gesture to the owner's handlePan, but only while an owner is
    // set.
    explicit ScrollViewPan(ScrollView* owner) : owner_(owner) {
        addTarget([](GestureRecognizer& g) {
            auto& pan = static_cast<ScrollViewPan&>(g);
            if (pan.owner_) {
                pan.owner_->handlePan(pan);
            }
        });
    }
    // After this call, neither the target nor the overrides touch the view again.
    void release() { owner_ = nullptr; }

    // Stops a deceleration before the recognizer sees the touch, so content caught in flight stays
    // where the finger caught it. An animated offset change keeps its timer running.
    void touchesBegan(const Touch& touch) override {
        if (owner_) {
            owner_->stopDecelerating();
            owner_->stopTimerIfIdle();
        }
        PanGestureRecognizer::touchesBegan(touch);
    }

protected:
    // A drag begins only along its main axis. For example, a mostly vertical drag in a view that
    // scrolls only horizontally does not begin.
    bool canBeginWithTranslation(Point, Point translation) const override {
        return owner_ && owner_->canScroll(mainAxis(translation));
    }

private:
    // Cleared by the scroll view's destructor.
    ScrollView* owner_;
};

// Content outside the bounds, which are the visible window onto it, is clipped.
ScrollView::ScrollView() {
    setClipsToBounds(true);
}

ScrollView::ScrollView(Rect frame) : View(frame) {
    setClipsToBounds(true);
}

// The recognizer may outlive the view, and it holds a plain pointer to it, so that pointer is
// cleared here. The timers are invalidated so that they fire no more.
ScrollView::~ScrollView() {
    for (const auto& timer : {timer_, fadeTimer_, wheelTimer_}) {
        if (timer) {
            timer->invalidate();
        }
    }
    if (pan_) {
        static_cast<ScrollViewPan&>(*pan_).release();
    }
}

// Moves the content at once. It first ends any animation, deceleration or wheel drag, and each of
// these may reach the delegate.
void ScrollView::setContentOffset(Point offset) {
    auto keep = weak_from_this().lock();
    stopAnimation();
    stopDecelerating();
    stopTimerIfIdle();
    moveContent(offset);
    cancelWheelDragging();
}

// Eases from the current offset to the new one over kAnimationDuration. A call made mid-animation
// starts again from where the content is now. Asking for the current offset when no animation is
// running does nothing.
void ScrollView::setContentOffset(Point offset, bool animated) {
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    auto keep = weak_from_this().lock();
    cancelWheelDragging();
    if (!animating_ && offset == contentOffset()) {
        return;
    }
    stopDecelerating();
    animating_ = true;
    // Moving content shows its bars fully.
    indicatorsNeedDisplay(scrollIndicatorBars());
    animationFrom_ = contentOffset();
    animationTo_ = offset;
    animationStart_ = foundation::RunLoop::main().now();
    startTimer();
}

// Once the size is set here, later sizes from setContentSizeFromLayout are ignored.
void ScrollView::setContentSize(Size size) {
    contentSizeSet_ = true;
    changeContentSize(size);
}

void ScrollView::setContentSizeFromLayout(Size size) {
    if (!contentSizeSet_) {
        changeContentSize(size);
    }
}

// Observers hear only about real changes.
void ScrollView::changeContentSize(Size size) {
    if (size == contentSize_) {
        return;
    }
    contentSize_ = size;
    // An observer may let the view's last owner go.
    auto keep = weak_from_this().lock();
    contentSizeObservers_.notify(size);
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    if (pan_) {
        pan_->setEnabled(enabled);
    }
}

// Created on first use, and disabled if scrolling was turned off beforehand.
std::shared_ptr<PanGestureRecognizer> ScrollView::panGestureRecognizer() {
    if (!pan_) {
        pan_ = std::make_shared<ScrollViewPan>(this);
        pan_->setEnabled(scrollEnabled_);
        addGestureRecognizer(pan_);
    }
    return pan_;
}

// The first hit anywhere in the view creates the recognizer, so it is in place before a drag can
// begin.
std::shared_ptr<View> ScrollView::hitTest(Point point) {
    auto hit = View::hitTest(point);
    if (hit) {
        panGestureRecognizer();
    }
    return hit;
}

// Insets let the content scroll past its top left edge: a top inset of 20 gives a minimum y of
// -20.
Point ScrollView::minimumContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

// For example, content 1000 high, a bottom inset of 0 and a height of 400 give a maximum y of 600.
// Content 300 high with a top inset of 20 gives max(-20, -100) = -20, which equals the minimum, so
// there is no range.
Point ScrollView::maximumContentOffset() const {
    Size size = bounds().size;
    return {std::max(-contentInset_.left, contentSize_.width + contentInset_.right - size.width),
            std::max(-contentInset_.top, contentSize_.height + contentInset_.bottom - size.height)};
}

// An axis scrolls if it has a range, or if it bounces and always-bounce is set for it.
bool ScrollView::canScroll(Axis axis) const {
    bool always = axis == Axis::Horizontal ? alwaysBounceHorizontal_ : alwaysBounceVertical_;
    return at(maximumContentOffset(), axis) > at(minimumContentOffset(), axis) ||
           (bounces_ && always);
}

// Whichever path changes the offset, the change shows the indicators and calls
// scrollViewDidScroll. A size change that keeps the origin reports nothing.
void ScrollView::setBounds(Rect bounds) {
    Point old = contentOffset();
    View::setBounds(bounds);
    if (contentOffset() != old) {
        auto keep = weak_from_this().lock();
        showIndicators();
        contentOffsetDidChange();
        if (auto d = delegate()) {
            d->scrollViewDidScroll(*this);
        }
    }
}

void ScrollView::moveContent(Point offset) {
    setBounds({offset, bounds().size});
}

// Returns whether the wheel moved the content. Axes without a range keep their offset, and the
// others are clamped to their range with no rubber band: an offset y of 590 with a maximum of 600
// and a delta of 30 gives 600.
bool ScrollView::scrollByWheel(Point delta) {
    Axis axis = mainAxis(delta);
    bool wheeling = wheelTimer_ != nullptr;
    // A finger's drag keeps the content to itself.
    if (!scrollEnabled_ || at(delta, axis) == 0 || (dragging_ && !wheeling)) {
        return false;
    }
    Point low = minimumContentOffset();
    Point high = maximumContentOffset();
    Point offset = contentOffset();
    Point target = offset;
    for (Axis a : kAxes) {
        if (at(high, a) > at(low, a)) {
            slot(target, a) = std::clamp(at(offset, a) + at(delta, a), at(low, a), at(high, a));
        }
    }
    if (at(target, axis) == at(offset, axis)) {
        return false;
    }
    auto keep = weak_from_this().lock();
    // The first event starts a drag, and the delegate hears that it begins. Later events during a
    // paging rest carry the same drag on.
    if (!wheeling) {
        stopAnimation();
        stopDecelerating();
        stopTimerIfIdle();
        dragging_ = true;
        if (auto d = delegate()) {
            d->scrollViewWillBeginDragging(*this);
        }
    }
    moveContent(target);
    if (wheelTimer_) {
        wheelTimer_->invalidate();
        wheelTimer_.reset();
    }
    // Unless the delegate ended the drag meanwhile.
    if (!dragging_) {
        return true;
    }
    // With paging on, the drag stays open until kWheelRest passes with no event. Then endDragging,
    // with zero velocity, springs to the nearest page. Each event restarts the rest.
    if (pagingEnabled_) {
        std::weak_ptr<View> weak = weak_from_this();
        wheelTimer_ =
            foundation::Timer::scheduledTimer(kWheelRest, false, [weak](foundation::Timer&) {
                if (auto self = weak.lock()) {
                    static_cast<ScrollView&>(*self).endWheelDragging();
                }
            });
        return true;
    }
    // Without paging, each wheel event is a whole drag that ends without deceleration.
    dragging_ = false;
    if (auto d = delegate()) {
        d->scrollViewDidEndDragging(*this, false);
    }
    showIndicators();
    return true;
}

// The one-shot timer has just fired, so it only needs dropping.
void ScrollView::endWheelDragging() {
    wheelTimer_.reset();
    endDragging({});
}

// Ends an open paging wheel drag where it is, with no spring to a page.
void ScrollView::cancelWheelDragging() {
    if (!wheelTimer_) {
        return;
    }
    wheelTimer_->invalidate();
    wheelTimer_.reset();
    dragging_ = false;
    if (auto d = delegate()) {
        d->scrollViewDidEndDragging(*this, false);
    }
    showIndicators();
}

ScrollIndicator::Bars ScrollView::scrollIndicatorBars() const {
    return ScrollIndicator::bars({bounds().size, contentSize_, contentInset_, contentOffset(),
                                  showsHorizontalIndicator_, showsVerticalIndicator_});
}

void ScrollView::drawOverSubviews(Canvas& canvas) const {
    ScrollIndicator::draw(canvas, scrollIndicatorBars(), scrollIndicatorAlpha());
}

double ScrollView::scrollIndicatorAlpha() const {
    return indicator_.alpha(foundation::RunLoop::main().now(), isMoving());
}

// Nothing happens when there is no bar. While the content moves, no fade is scheduled; step calls
// this again once the motion ends, and the hold starts from there.
void ScrollView::showIndicators() {
    ScrollIndicator::Bars bars = scrollIndicatorBars();
    if (!bars.horizontal && !bars.vertical) {
        return;
    }
    indicator_.show(foundation::RunLoop::main().now());
    indicatorsNeedDisplay(bars);
    if (fadeTimer_) {
        fadeTimer_->invalidate();
        fadeTimer_.reset();
    }
    if (isMoving()) {
        return;
    }
    std::weak_ptr<View> weak = weak_from_this();
    fadeTimer_ = foundation::Timer::scheduledTimer(
        ScrollIndicator::holdDuration, false, [weak](foundation::Timer&) {
            if (auto self = weak.lock()) {
                static_cast<ScrollView&>(*self).fadeIndicators();
            }
        });
}

// Ticks a frame at a time through the fade, so that a window showing the view repaints it: from
// now, as the bars fade from the end of the hold, which the timer may have reached late.
void ScrollView::fadeIndicators() {
    indicatorsNeedDisplay(scrollIndicatorBars());
    auto weak = weakSelf<ScrollView>();
    fadeTimer_ =
        foundation::Timer::scheduledTimer(kFrameInterval, true, [weak](foundation::Timer& timer) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            self->indicatorsNeedDisplay(self->scrollIndicatorBars());
            // The alpha reaches 0 holdDuration + fadeDuration after the last show, unless the
            // content moves again.
            if (self->scrollIndicatorAlpha() == 0) {
                timer.invalidate();
                self->fadeTimer_.reset();
            }
        });
}

// Bars are computed in the view's own coordinates, so they are shifted by the bounds origin to lie
// over the visible area.
void ScrollView::indicatorsNeedDisplay(const ScrollIndicator::Bars& bars) {
    for (const auto& bar : {bars.horizontal, bars.vertical}) {
        if (bar) {
            setNeedsDisplayInRect(bar->offsetBy(bounds().x(), bounds().y()));
        }
    }
}

void ScrollView::handlePan(PanGestureRecognizer& pan) {
    switch (pan.state()) {
    case GestureState::Began:
        beginDragging(pan);
        break;
    case GestureState::Changed:
        drag(pan);
        break;
    case GestureState::Ended: {
        // The content follows the finger, so the offset moves opposite to it. A cancelled drag
        // ends with no velocity, which only springs back from a stretch.
        Point v = pan.velocityInView(this);
        endDragging({-v.x, -v.y});
        break;
    }
    case GestureState::Cancelled:
        endDragging({});
        break;
    default:
        break;
    }
}

void ScrollView::beginDragging(PanGestureRecognizer& pan) {
    auto keep = weak_from_this().lock();
    // A finger catching a wheel drag carries it on: the delegate heard it begin.
    bool wheeling = wheelTimer_ != nullptr;
    if (wheeling) {
        wheelTimer_->invalidate();
        wheelTimer_.reset();
    }
    stopAnimation();
    stopDecelerating();
    stopTimerIfIdle();
    dragging_ = true;
    indicatorsNeedDisplay(scrollIndicatorBars());
    // Later translations are measured from where this drag begins.
    pan.setTranslation({}, this);
    // A drag that catches the content beyond an edge continues from its stretch.
    Point low = minimumContentOffset();
    Point high = maximumContentOffset();
    // For example, content caught 50 beyond the minimum in a view of 550 gives an origin 100
    // beyond it. A zero translation then reproduces the same 50 stretch, so the content does not
    // jump.
    dragOrigin_ = contentOffset();
    for (Axis a : kAxes) {
        double size = at(bounds().size, a);
        double& x = slot(dragOrigin_, a);
        if (x < at(low, a)) {
            x = at(low, a) - overshoot(at(low, a) - x, size);
        } else if (x > at(high, a)) {
            x = at(high, a) + overshoot(x - at(high, a), size);
        }
    }
    // A wheel drag that a finger carries on has already told the delegate it began.
    if (auto d = delegate(); d && !wheeling) {
        d->scrollViewWillBeginDragging(*this);
    }
}

void ScrollView::drag(PanGestureRecognizer& pan) {
    if (!dragging_) {
        return;
    }
    Point translation = pan.translationInView(this);
    Point low = minimumContentOffset();
    Point high = maximumContentOffset();
    Point target = contentOffset();
    for (Axis a : kAxes) {
        // Axes that cannot scroll keep their offset. Past an edge, the offset is rubber-banded
        // when bouncing and clamped otherwise.
        if (!canScroll(a)) {
            continue;
        }
        double x = at(dragOrigin_, a) - at(translation, a);
        double lo = at(low, a);
        double hi = at(high, a);
        double size = at(bounds().size, a);
        if (x < lo) {
            x = bounces_ ? lo - stretch(lo - x, size) : lo;
        } else if (x > hi) {
            x = bounces_ ? hi + stretch(x - hi, size) : hi;
        }
        slot(target, a) = x;
    }
    moveContent(target);
}

void ScrollView::endDragging(Point velocity) {
    if (!dragging_) {
        return;
    }
    auto keep = weak_from_this().lock();
    dragging_ = false;
    double now = foundation::RunLoop::main().now();
    Point offset = contentOffset();
    Point low = minimumContentOffset();
    Point high = maximumContentOffset();
    for (Axis a : kAxes) {
        ScrollAxisMotion& motion = a == Axis::Horizontal ? motionX_ : motionY_;
        motion.stop();
        if (!canScroll(a)) {
            continue;
        }
        double x = at(offset, a);
        double v = at(velocity, a);
        double lo = at(low, a);
        double hi = at(high, a);
        double page = at(bounds().size, a);
        if (pagingEnabled_ && page > 0) {
            // With a page of 400 and an offset of 500, p is 1.25. A slow release rounds to page 1
            // (400). A flick at +500 goes to floor(1.25) + 1 = 2 (800), and one at -500 to
            // ceil(1.25) - 1 = 1 (400). The target is clamped to the range.
            double p = x / page;
            double index = std::abs(v) > kPageFlickVelocity
                               ? (v > 0 ? std::floor(p) + 1 : std::ceil(p) - 1)
                               : std::round(p);
            double target = std::clamp(index * page, lo, hi);
            if (target != x) {
                // No faster towards the page than the spring would go by itself: no overshoot.
                double distance = target - x;
                // Caps only a velocity heading towards the target. For example, 2000 towards a
                // page 100 away becomes min(2000, 12 * 100) = 1200, which makes the spring's b
                // term 0, so it closes in without overshoot.
                if (v * distance > 0) {
                    v = std::copysign(std::min(std::abs(v), ScrollAxisMotion::springFrequency *
                                                                std::abs(distance)),
                                      distance);
                }
                motion.spring(x, v, target, now);
            }
        } else if (x < lo || x > hi) {
            // A release beyond an edge, without paging, springs back to the nearest edge.
            motion.spring(x, v, std::clamp(x, lo, hi), now);
        } else if (std::abs(v) >= ScrollAxisMotion::minimumVelocity &&
                   (bounces_ || (v < 0 ? x > lo : x < hi))) {
            motion.decay(x, v, now);
        }
    }
    bool willDecelerate = motionX_.isActive() || motionY_.isActive();
    if (auto d = delegate()) {
        d->scrollViewDidEndDragging(*this, willDecelerate);
    }
    // The delegate may have moved the content and so stopped the motion.
    if (willDecelerate && (motionX_.isActive() || motionY_.isActive())) {
        decelerating_ = true;
        if (auto d = delegate()) {
            d->scrollViewWillBeginDecelerating(*this);
        }
        startTimer();
    }
    showIndicators();
}

// Once the animation stops, the indicators' hold and fade start from here.
void ScrollView::stopAnimation() {
    if (animating_) {
        animating_ = false;
        showIndicators();
    }
}

// Both motions always stop, but the delegate hears of an end only if it heard deceleration begin.
void ScrollView::stopDecelerating() {
    motionX_.stop();
    motionY_.stop();
    if (!decelerating_) {
        return;
    }
    decelerating_ = false;
    if (auto d = delegate()) {
        d->scrollViewDidEndDecelerating(*this);
    }
    showIndicators();
}

// A single repeating timer serves both animation and deceleration, and a valid one is not
// replaced.
void ScrollView::startTimer() {
    if (timer_ && timer_->isValid()) {
        return;
    }
    std::weak_ptr<View> weak = weak_from_this();
    timer_ = foundation::Timer::scheduledTimer(kFrameInterval, true, [weak](foundation::Timer&) {
        if (auto self = weak.lock()) {
            static_cast<ScrollView&>(*self).step();
        }
    });
}

void ScrollView::stopTimerIfIdle() {
    if (!animating_ && !decelerating_ && timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

void ScrollView::step() {
    double now = foundation::RunLoop::main().now();
    // The value is taken before this tick moves anything, so the indicators get one
    // showIndicators, starting their fade, on the tick where all motion ends.
    bool moving = isMoving();
    if (animating_) {
        double t = (now - animationStart_) / kAnimationDuration;
        // The tolerance lets a tick that lands at the end, up to rounding, finish on the exact
        // target.
        if (t >= 1 - 1e-9) {
            animating_ = false;
            // animating_ is cleared first, so a delegate that starts a new animation from
            // scrollViewDidScroll sets it again; the check below then skips the end callback.
            moveContent(animationTo_);
            // Unless the move started another animation.
            if (!animating_) {
                if (auto d = delegate()) {
                    d->scrollViewDidEndScrollingAnimation(*this);
                }
            }
        } else {
            double p = curveProgress(AnimationCurve::EaseInOut, t);
            moveContent({animationFrom_.x + (animationTo_.x - animationFrom_.x) * p,
                         animationFrom_.y + (animationTo_.y - animationFrom_.y) * p});
        }
    }
    if (decelerating_) {
        Point low = minimumContentOffset();
        Point high = maximumContentOffset();
        Point offset = contentOffset();
        // Only active axes advance; an idle axis keeps its offset.
        if (motionX_.isActive()) {
            offset.x = motionX_.advance(now, low.x, high.x, bounces_);
        }
        if (motionY_.isActive()) {
            offset.y = motionY_.advance(now, low.y, high.y, bounces_);
        }
        moveContent(offset);
        // This is checked again because the delegate, called from moveContent, may already have
        // stopped the deceleration and been told of its end.
        if (decelerating_ && !motionX_.isActive() && !motionY_.isActive()) {
            decelerating_ = false;
            if (auto d = delegate()) {
                d->scrollViewDidEndDecelerating(*this);
            }
        }
    }
    if (moving && !isMoving()) {
        showIndicators();
    }
    stopTimerIfIdle();
}

} // namespace ui
