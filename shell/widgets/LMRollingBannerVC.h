#pragma once

#include "platform/ui/controllers/PageViewController.h"
#include "platform/ui/controllers/PageViewControllerDataSource.h"
#include "platform/ui/controllers/PageViewControllerDelegate.h"
#include "platform/ui/views/PageControl.h"
#include "shell/widgets/LMBannerPool.h"
#include "shell/widgets/LMBannerVC.h"

#include <memory>
#include <vector>

namespace foundation {
class Timer;
}

// A horizontally paging picture banner that turns on a timer, pauses while swiped, shows its
// position in dots along its bottom edge and reports taps with the picture's position.
class LMRollingBannerVC : public ui::PageViewController,
                          public ui::PageViewControllerDataSource,
                          public ui::PageViewControllerDelegate {
public:
    LMRollingBannerVC();
    ~LMRollingBannerVC() override;

    const std::vector<LMBannerItem>& rollingImages() const { return rollingImages_; }
    // Shows the first of the items.
    void setRollingImages(std::vector<LMBannerItem> images);
    // At least one second; a smaller stored value is raised to it.
    double rollingInterval();
    void setRollingInterval(double interval) { rollingInterval_ = interval; }
    std::shared_ptr<ui::Image> placeHolderImage() const { return placeHolderImage_; }
    void setPlaceHolderImage(std::shared_ptr<ui::Image> image) {
        placeHolderImage_ = std::move(image);
    }
    bool infiniteScrollEnabled() const { return infiniteScrollEnabled_; }
    void setInfiniteScrollEnabled(bool enabled) { infiniteScrollEnabled_ = enabled; }
    const LMBannerVC::TapHandler& bannerTapHandler() const { return bannerTapHandler_; }
    void addBannerTapHandler(LMBannerVC::TapHandler handler) {
        bannerTapHandler_ = std::move(handler);
    }
    const LMBannerVC::RemoteImageLoadingBlock& remoteImageLoadingBlock() const {
        return remoteImageLoadingBlock_;
    }
    void setRemoteImageLoadingBlock(LMBannerVC::RemoteImageLoadingBlock block) {
        remoteImageLoadingBlock_ = std::move(block);
    }
    std::shared_ptr<foundation::Timer> timer() const { return timer_; }
    std::shared_ptr<LMBannerPool> bannerPool() const { return bannerPool_; }
    std::shared_ptr<ui::PageControl> pageControl() const { return pageControl_; }

    void startRolling();
    void stopRolling();
    // A paused banner does not turn until resumed; without a timer both do nothing.
    void pauseRolling();
    // The next turn comes one interval from now.
    void resumeRolling();

    void viewDidLoad() override;

    // Gives the page the banner's callbacks and placeholder and the first item.
    void setupBannerVC(const std::shared_ptr<LMBannerVC>& page);
    // Turns to the next page; skipped while a finger swipes.
    void doRolling();
    // The page before or after the given one, set up from the pool, or null at an end.
    std::shared_ptr<ui::ViewController> vcNextTo(const std::shared_ptr<ui::ViewController>& page,
                                                 bool before);
    static int cycleChangeIndex(int index, int delta, int maxIndex);

    std::shared_ptr<ui::ViewController> viewControllerBefore(ui::PageViewController&,
                                                             ui::ViewController& page) override;
    std::shared_ptr<ui::ViewController> viewControllerAfter(ui::PageViewController&,
                                                            ui::ViewController& page) override;
    void willTransitionToViewControllers(
        ui::PageViewController&,
        const std::vector<std::shared_ptr<ui::ViewController>>& pending) override;
    void didFinishAnimating(ui::PageViewController&, bool finished,
                            const std::vector<std::shared_ptr<ui::ViewController>>& previous,
                            bool completed) override;

private:
    void _doInit();
    void scheduleTimer();

    std::vector<LMBannerItem> rollingImages_;
    double rollingInterval_ = 0;
    std::shared_ptr<ui::Image> placeHolderImage_;
    bool infiniteScrollEnabled_ = true;
    LMBannerVC::TapHandler bannerTapHandler_;
    LMBannerVC::RemoteImageLoadingBlock remoteImageLoadingBlock_;
    // Invalidated while paused; null when not rolling.
    std::shared_ptr<foundation::Timer> timer_;
    std::shared_ptr<LMBannerPool> bannerPool_;
    std::shared_ptr<ui::PageControl> pageControl_;
};
