/*
 * Shows one page controller at a time inside a paging scroll view, with the pages before and after
 * it placed one width to either side. Those neighbours are fetched from the data source only once
 * a drag heads their way. When a drag stops, settleSwipe either makes the landed page current or
 * restores the current one. setViewControllers either swaps pages at once or animates the scroll
 * view to a neighbour slot and completes in finishSetNow. Appearance transitions and delegate
 * calls follow these steps, and adjusting_ marks offset changes made by the code itself so that
 * scrollViewDidScroll ignores them.
 */
#include "platform/ui/controllers/PageViewController.h"

#include "platform/ui/controllers/PageViewControllerDataSource.h"
#include "platform/ui/controllers/PageViewControllerDelegate.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Screen.h"

#include <cmath>

namespace ui {

namespace {

// The controller's view: it lays the pages out again when its size changes.
class PageContainerView : public View {
public:
    PageContainerView(Rect frame, std::function<void()> resized)
        : View(frame), resized_(std::move(resized)) {}

protected:
    void boundsSizeDidChange() override { resized_(); }

private:
    std::function<void()> resized_;
};

} // namespace

PageViewController::PageViewController() = default;

PageViewController::~PageViewController() = default;

// Outside a swipe or an animated set, the neighbours held so far are dropped and marked unasked,
// so the next drag asks the new source; during one, they stay until show drops them.
void PageViewController::setDataSource(const std::weak_ptr<PageViewControllerDataSource>& source) {
    dataSource_ = source;
    if (!swiping_ && !incoming_) {
        dropNeighbours(nullptr);
        layoutPages();
    }
}

// While an animated set runs, the incoming page is already reported as the shown one.
std::vector<std::shared_ptr<ViewController>> PageViewController::viewControllers() const {
    if (incoming_) {
        return {incoming_};
    }
    if (current_) {
        return {current_};
    }
    return {};
}

std::shared_ptr<ScrollView> PageViewController::scrollView() {
    if (!scrollView_) {
        scrollView_ = std::make_shared<ScrollView>();
        scrollView_->setPagingEnabled(true);
        scrollView_->setShowsHorizontalScrollIndicator(false);
        scrollView_->setShowsVerticalScrollIndicator(false);
        // Aliasing pointer: it shares ownership of this controller while pointing at its
        // ScrollViewDelegate base.
        std::shared_ptr<ScrollViewDelegate> self(shared_from_this(), this);
        scrollView_->setDelegate(self);
    }
    return scrollView_;
}

void PageViewController::loadView() {
    auto weak = weakSelf<PageViewController>();
    // On a resize the pages are laid out for the new size; when nothing is moving, the offset
    // returns to 0 so the current page stays in view, with adjusting_ set so the scroll callback
    // ignores the jump.
    setView(std::make_shared<PageContainerView>(Screen::main().bounds(), [weak] {
        if (auto self = weak.lock()) {
            self->layoutPages();
            if (!self->swiping_ && !self->incoming_) {
                self->adjusting_ = true;
                self->scrollView_->setContentOffset({0, 0});
                self->adjusting_ = false;
            }
        }
    }));
    view()->addSubview(scrollView());
    layoutPages();
}

// Only the current page takes part in the parent's appearance calls; neighbours and the incoming
// page get theirs from the swipe and set steps.
std::vector<std::shared_ptr<ViewController>> PageViewController::childrenForAppearance() const {
    if (current_) {
        return {current_};
    }
    return {};
}

void PageViewController::setViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& controllers,
    PageNavigationDirection direction, bool animated, std::function<void(bool)> completion) {
    // Only the first controller is used; an empty list or a null first entry is ignored, and the
    // completion never runs.
    if (controllers.empty() || !controllers.front()) {
        return;
    }
    // Keeps this controller alive while the steps below call out to the delegate, completions and
    // children.
    auto keep = shared_from_this();
    auto page = controllers.front();
    // A running set is ended with finished false and a running swipe is settled, so the new
    // request starts from a plain current page.
    finishSetNow(false);
    finishSwipeNow();
    const bool appearing = isAppeared();
    double width = scrollView_ ? scrollView_->bounds().size.width : 0;
    // With no animation, no loaded view, no current page, no change of page or no width, there is
    // nothing to slide, so the page is shown at once and the completion runs with true.
    if (!animated || !isViewLoaded() || !current_ || page == current_ || width <= 0) {
        auto previous = current_;
        if (appearing && previous != page) {
            if (previous) {
                previous->beginAppearanceTransition(false, false);
            }
            page->beginAppearanceTransition(true, false);
        }
        show(page);
        if (previous) {
            previous->endAppearanceTransition();
        }
        page->endAppearanceTransition();
        if (completion) {
            completion(true);
        }
        return;
    }
    // Example: width 320 and Forward put the page in the After slot at x 320 and animate the
    // offset to 320; Backward uses x -320 and offset -320. The other slot is marked asked and
    // empty, so its inset is closed.
    Side side = direction == PageNavigationDirection::Forward ? After : Before;
    dropNeighbours(page);
    addChildViewController(page);
    neighbours_[side] = {true, page};
    neighbours_[side == After ? Before : After] = {true, nullptr};
    incoming_ = page;
    setCompletion_ = std::move(completion);
    layoutPages();
    if (appearing) {
        current_->beginAppearanceTransition(false, true);
        page->beginAppearanceTransition(true, true);
    }
    // Scrolling stays off until finishSetNow runs at the end of the offset animation, so the user
    // cannot drag while the page slides in.
    scrollView_->setScrollEnabled(false);
    scrollView_->setContentOffset({side == After ? width : -width, 0}, true);
}

void PageViewController::scrollViewDidScroll(ScrollView& scrollView) {
    // Offsets set by the code itself, offsets outside a swipe and the deceleration after the
    // finger lifts are ignored; only the finger's drag asks for and reveals pages.
    if (adjusting_ || !swiping_ || !scrollView.isDragging()) {
        return;
    }
    double x = scrollView.contentOffset().x;
    if (x == 0) {
        return;
    }
    // The side follows the sign of the offset, so dragging back past 0 reveals the other
    // neighbour, and reveal moves the pending appearance to it.
    Side side = x < 0 ? Before : After;
    ask(side);
    auto page = neighbours_[side].page;
    if (page && page != pending_) {
        reveal(side);
    }
}

void PageViewController::scrollViewWillBeginDragging(ScrollView&) {
    swiping_ = true;
    pending_.reset();
}

void PageViewController::scrollViewDidEndDragging(ScrollView&, bool willDecelerate) {
    // When deceleration follows, settling waits for scrollViewDidEndDecelerating.
    if (swiping_ && !willDecelerate) {
        settleSwipe();
    }
}

void PageViewController::scrollViewDidEndDecelerating(ScrollView&) {
    if (swiping_) {
        settleSwipe();
    }
}

void PageViewController::scrollViewDidEndScrollingAnimation(ScrollView&) {
    finishSetNow(true);
}

void PageViewController::ask(Side side) {
    Neighbour& neighbour = neighbours_[side];
    // Each side is asked once until dropNeighbours clears the flag; a null answer stays marked as
    // asked, so that side's inset stays closed.
    if (neighbour.asked || !current_) {
        return;
    }
    neighbour.asked = true;
    if (auto source = dataSource()) {
        neighbour.page = side == Before ? source->viewControllerBefore(*this, *current_)
                                        : source->viewControllerAfter(*this, *current_);
    }
    // A page already held cannot stand in a second place.
    const auto& other = neighbours_[side == Before ? After : Before].page;
    if (neighbour.page &&
        (neighbour.page == current_ || neighbour.page == other || neighbour.page.get() == this)) {
        neighbour.page.reset();
    }
    if (neighbour.page) {
        addChildViewController(neighbour.page);
    }
    // The new layout opens or closes the inset on this side according to the answer.
    layoutPages();
}

void PageViewController::place(const std::shared_ptr<ViewController>& page, double x) {
    Size size = scrollView_->bounds().size;
    auto view = page->view();
    view->setFrame({x, 0, size.width, size.height});
    if (view->superview() != scrollView_) {
        scrollView_->addSubview(view);
    }
}

// Undoes only what this controller did: the view leaves only the scroll view, and the page is
// unparented only from this controller.
void PageViewController::drop(const std::shared_ptr<ViewController>& page) {
    auto view = page->viewIfLoaded();
    if (view && scrollView_ && view->superview() == scrollView_) {
        view->removeFromSuperview();
    }
    if (page->parentViewController().get() == this) {
        page->removeFromParentViewController();
    }
}

void PageViewController::dropNeighbours(const std::shared_ptr<ViewController>& keep) {
    for (Neighbour& neighbour : neighbours_) {
        // The current page and keep stay attached; every slot is reset to unasked and empty.
        if (neighbour.page && neighbour.page != keep && neighbour.page != current_) {
            drop(neighbour.page);
        }
        neighbour = {};
    }
}

void PageViewController::reveal(Side side) {
    auto page = neighbours_[side].page;
    if (isAppeared()) {
        // On a change of direction, the page revealed before disappears at once, since the current
        // page has already begun disappearing.
        if (pending_) {
            pending_->beginAppearanceTransition(false, true);
            pending_->endAppearanceTransition();
        } else {
            current_->beginAppearanceTransition(false, true);
        }
        page->beginAppearanceTransition(true, true);
    }
    pending_ = page;
    if (auto d = delegate()) {
        d->willTransitionToViewControllers(*this, {page});
    }
}

void PageViewController::settleSwipe() {
    auto keep = shared_from_this();
    swiping_ = false;
    auto announced = std::move(pending_);
    pending_.reset();
    double width = scrollView_->bounds().size.width;
    // Example: width 320 and offset 200 give 0.625, which rounds to 1, the After page; offset -100
    // gives -0.3125, which rounds to 0, so no page landed.
    long index = width > 0 ? std::lround(scrollView_->contentOffset().x / width) : 0;
    std::shared_ptr<ViewController> landed;
    if (index != 0) {
        landed = neighbours_[index < 0 ? Before : After].page;
    }
    auto previous = current_;
    // No page landed: an announced page goes back to disappearing and the current one appears
    // again, the offset returns to 0, and the delegate hears of a transition that did not
    // complete.
    if (!landed) {
        if (announced && isAppeared()) {
            announced->beginAppearanceTransition(false, true);
            current_->beginAppearanceTransition(true, true);
        }
        adjusting_ = true;
        scrollView_->setContentOffset({0, 0});
        adjusting_ = false;
        if (announced) {
            announced->endAppearanceTransition();
            current_->endAppearanceTransition();
            if (auto d = delegate()) {
                d->didFinishAnimating(*this, true, {previous}, false);
            }
        }
        return;
    }
    // When the landed page is not the one announced, or none was announced, the appearance calls
    // move to it, so each page gets a begin matching the ends below.
    if (isAppeared() && announced != landed) {
        if (announced) {
            announced->beginAppearanceTransition(false, true);
            announced->endAppearanceTransition();
        } else {
            current_->beginAppearanceTransition(false, true);
        }
        landed->beginAppearanceTransition(true, true);
    }
    show(landed);
    previous->endAppearanceTransition();
    landed->endAppearanceTransition();
    if (auto d = delegate()) {
        d->didFinishAnimating(*this, true, {previous}, true);
    }
}

void PageViewController::finishSwipeNow() {
    if (!swiping_) {
        return;
    }
    if (scrollView_->isDragging()) {
        // Turning the recogniser off and on cancels the finger's drag.
        auto pan = scrollView_->panGestureRecognizer();
        pan->setEnabled(false);
        pan->setEnabled(scrollView_->isScrollEnabled());
    }
    // Each step above may already settle the swipe through the scroll view's callbacks, so
    // swiping_ is checked again before the next one.
    if (swiping_) {
        // Stopping the deceleration settles on the nearest page.
        scrollView_->setContentOffset(scrollView_->contentOffset());
    }
    if (swiping_) {
        settleSwipe();
    }
}

void PageViewController::finishSetNow(bool finished) {
    if (!incoming_) {
        return;
    }
    // incoming_ and the completion are moved out first, so a completion that starts another set
    // finds no set running.
    auto page = std::move(incoming_);
    incoming_.reset();
    auto completion = std::move(setCompletion_);
    setCompletion_ = nullptr;
    auto previous = current_;
    scrollView_->setScrollEnabled(true);
    show(page);
    previous->endAppearanceTransition();
    page->endAppearanceTransition();
    if (completion) {
        completion(finished);
    }
}

// Every path that changes the current page comes here: the neighbours and the old page are
// dropped, the new page becomes a child, and the offset returns to 0.
void PageViewController::show(const std::shared_ptr<ViewController>& page) {
    dropNeighbours(page);
    if (current_ && current_ != page) {
        drop(current_);
    }
    current_ = page;
    addChildViewController(page);
    layoutPages();
    if (scrollView_) {
        adjusting_ = true;
        scrollView_->setContentOffset({0, 0});
        adjusting_ = false;
    }
}

void PageViewController::layoutPages() {
    auto container = viewIfLoaded();
    if (!container || !scrollView_) {
        return;
    }
    Size size = container->bounds().size;
    scrollView_->setFrame({{0, 0}, size});
    // The content is one page; the insets below let the offset reach one width to either side,
    // e.g. width 320 with both sides open allows -320 to 320.
    scrollView_->setContentSize(current_ ? size : Size{});
    auto open = [&](Side side) {
        // A side stays open while unasked, so the first drag there can reach the data source, and
        // it closes once asked with no page.
        return current_ && (!neighbours_[side].asked || neighbours_[side].page);
    };
    EdgeInsets insets;
    insets.left = open(Before) ? size.width : 0;
    insets.right = open(After) ? size.width : 0;
    scrollView_->setContentInset(insets);
    if (current_) {
        place(current_, 0);
    }
    if (neighbours_[Before].page) {
        place(neighbours_[Before].page, -size.width);
    }
    if (neighbours_[After].page) {
        place(neighbours_[After].page, size.width);
    }
}

} // namespace ui
