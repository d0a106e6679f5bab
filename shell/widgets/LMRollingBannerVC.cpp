/*
 * A page view controller that is its own data source and delegate and rolls through a list of
 * banner items. It works with the pool's five page controllers: each neighbour is a pool page not
 * currently shown, loaded with the item one step before or after the current page's index. A
 * repeating timer advances one page at a time. A user swipe pauses the timer until the transition
 * ends, and the page control follows the index of the page on screen.
 */
#include "shell/widgets/LMRollingBannerVC.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/scroll/ScrollView.h"
#include "shell/Style.h"

#include <algorithm>

LMRollingBannerVC::LMRollingBannerVC() {
    _doInit();
}

LMRollingBannerVC::~LMRollingBannerVC() {
    // Invalidating stops the timer from firing at all once the controller is gone.
    if (timer_) {
        timer_->invalidate();
    }
}

void LMRollingBannerVC::_doInit() {
    infiniteScrollEnabled_ = true;
    // The pool caps the requested ten at five pages.
    bannerPool_ = LMBannerPool::initWithSize(10);
    pageControl_ = std::make_shared<ui::PageControl>();
}

void LMRollingBannerVC::viewDidLoad() {
    PageViewController::viewDidLoad();
    auto self = sharedSelf<LMRollingBannerVC>();
    setDataSource(std::static_pointer_cast<ui::PageViewControllerDataSource>(self));
    setDelegate(std::static_pointer_cast<ui::PageViewControllerDelegate>(self));
    view()->setBackgroundColor(Style::bannerBackground);
    view()->addSubview(pageControl_);
    auto container = view();
    pageControl_->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.left().right().bottom().equalTo(container); });
}

void LMRollingBannerVC::setRollingImages(std::vector<LMBannerItem> images) {
    rollingImages_ = std::move(images);
    // An empty list gives zero dots, and its page then shows the placeholder.
    pageControl_->setNumberOfPages(static_cast<int>(rollingImages_.size()));
    // Excluding the shown pages means the new first page is not one already on screen;
    // setupBannerVC resets it to item 0.
    auto page = bannerPool_->dequeueBannerExclude(viewControllers());
    if (!page) {
        return;
    }
    setupBannerVC(page);
    setViewControllers({page}, ui::PageNavigationDirection::Forward, true);
}

double LMRollingBannerVC::rollingInterval() {
    // Values under 1 are raised to 1 and stored, so 0.5 becomes 1.
    if (rollingInterval_ < 1) {
        rollingInterval_ = 1;
    }
    return rollingInterval_;
}

void LMRollingBannerVC::setupBannerVC(const std::shared_ptr<LMBannerVC>& page) {
    // The handler is looked up when the page is tapped, so one added later reaches every page.
    page->setBannerTapHandler([weak = weakSelf<LMRollingBannerVC>()](int index) {
        // The weak capture means a page held by the banner's pool does not in turn keep the banner
        // alive.
        auto self = weak.lock();
        if (self && self->bannerTapHandler_) {
            auto handler = self->bannerTapHandler_;
            handler(index);
        }
    });
    page->setRemoteImageLoadingBlock(remoteImageLoadingBlock_);
    page->setPlaceHolder(placeHolderImage_);
    // Every page starts at item 0; vcNextTo then overwrites the index and the item for neighbours.
    page->setIndex(0);
    page->setImage(rollingImages_.empty() ? LMBannerItem{nlohmann::ordered_json()}
                                          : rollingImages_.front());
}

void LMRollingBannerVC::doRolling() {
    // There is no automatic step while the user drags or the scroll is still settling; the scroll
    // view is checked only once the view is loaded.
    if (isViewLoaded() && (scrollView()->isDragging() || scrollView()->isDecelerating())) {
        return;
    }
    auto shown = viewControllers();
    if (shown.empty()) {
        return;
    }
    auto next = vcNextTo(shown.front(), false);
    // With no next page, which happens at the last item without infinite scroll or with an index
    // out of range, the roll restarts from a fresh page at item 0.
    if (!next) {
        auto first = bannerPool_->dequeueBannerExclude(shown);
        if (!first) {
            return;
        }
        setupBannerVC(first);
        next = first;
    }
    auto page = std::static_pointer_cast<LMBannerVC>(next);
    auto weak = weakSelf<LMRollingBannerVC>();
    setViewControllers({page}, ui::PageNavigationDirection::Forward, true,
                       [weak, page](bool finished) {
                           auto self = weak.lock();
                           if (!self) {
                               return;
                           }
                           // The dot follows the target page even when the animation did not
                           // finish.
                           self->pageControl_->setCurrentPage(page->index());
                           if (finished) {
                               // After a finished switch, the same page is set again without
                               // animation on a later pass of the main loop.
                               foundation::dispatchAsyncMain([weak, page] {
                                   if (auto banner = weak.lock()) {
                                       banner->setViewControllers(
                                           {page}, ui::PageNavigationDirection::Forward, false);
                                   }
                               });
                           }
                       });
}

std::shared_ptr<ui::ViewController>
LMRollingBannerVC::vcNextTo(const std::shared_ptr<ui::ViewController>& page, bool before) {
    auto banner = std::dynamic_pointer_cast<LMBannerVC>(page);
    if (!banner) {
        return nullptr;
    }
    // A pool page not on screen is taken and set up before the checks below, so even a null result
    // rotates the pool.
    auto next = bannerPool_->dequeueBannerExclude(viewControllers());
    if (!next) {
        return nullptr;
    }
    setupBannerVC(next);
    // The page's own position, so repeated items each keep theirs.
    int index = banner->index();
    int maxIndex = static_cast<int>(rollingImages_.size()) - 1;
    // An empty list gives maxIndex -1, so every index fails and no neighbour exists.
    if (index < 0 || index > maxIndex) {
        return nullptr;
    }
    // Without infinite scroll, the first item has no page before it and the last item has none
    // after it.
    if (!infiniteScrollEnabled_ && (before ? index == 0 : index == maxIndex)) {
        return nullptr;
    }
    // With three items, going forward from 2 gives 0, and going back from 0 gives 2.
    int position = cycleChangeIndex(index, before ? -1 : 1, maxIndex);
    next->setIndex(position);
    next->setImage(rollingImages_[static_cast<std::size_t>(position)]);
    return next;
}

int LMRollingBannerVC::cycleChangeIndex(int index, int delta, int maxIndex) {
    // Wraps by one step only, which suits the ±1 steps passed here: (0, -1, 4) gives 4.
    int result = index + delta;
    if (result < 0) {
        return maxIndex;
    }
    if (result > maxIndex) {
        return 0;
    }
    return result;
}

std::shared_ptr<ui::ViewController>
LMRollingBannerVC::viewControllerBefore(ui::PageViewController&, ui::ViewController& page) {
    // The page view controller asks for the page before or after the one shown; both directions
    // build it in vcNextTo.
    return vcNextTo(page.shared_from_this(), true);
}

std::shared_ptr<ui::ViewController>
LMRollingBannerVC::viewControllerAfter(ui::PageViewController&, ui::ViewController& page) {
    return vcNextTo(page.shared_from_this(), false);
}

void LMRollingBannerVC::willTransitionToViewControllers(
    ui::PageViewController&, const std::vector<std::shared_ptr<ui::ViewController>>&) {
    // Stops the timer but keeps timer_, so resumeRolling can tell that rolling was on.
    pauseRolling();
}

void LMRollingBannerVC::didFinishAnimating(ui::PageViewController&, bool,
                                           const std::vector<std::shared_ptr<ui::ViewController>>&,
                                           bool) {
    // Schedules a full new interval, then sets the dot from the page left showing, which is the
    // old page when the swipe was cancelled.
    resumeRolling();
    auto shown = viewControllers();
    if (auto page =
            shown.empty() ? nullptr : std::dynamic_pointer_cast<LMBannerVC>(shown.front())) {
        pageControl_->setCurrentPage(page->index());
    }
}

void LMRollingBannerVC::startRolling() {
    // Replaces any running timer, so repeated starts leave one live timer.
    if (timer_) {
        timer_->invalidate();
    }
    scheduleTimer();
}

void LMRollingBannerVC::stopRolling() {
    if (timer_) {
        timer_->invalidate();
        // Clearing timer_ makes a later resumeRolling do nothing until startRolling is called.
        timer_.reset();
    }
}

void LMRollingBannerVC::pauseRolling() {
    if (timer_) {
        timer_->invalidate();
    }
}

void LMRollingBannerVC::resumeRolling() {
    // Resumes only if rolling was started and not stopped; invalidating first keeps a single
    // timer.
    if (timer_) {
        timer_->invalidate();
        scheduleTimer();
    }
}

void LMRollingBannerVC::scheduleTimer() {
    auto weak = weakSelf<LMRollingBannerVC>();
    // The timer repeats at the clamped interval, and the weak capture lets the controller be
    // released while the timer is still scheduled.
    timer_ = foundation::Timer::scheduledTimer(rollingInterval(), true, [weak](foundation::Timer&) {
        if (auto self = weak.lock()) {
            self->doRolling();
        }
    });
}
