#pragma once

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class PageViewControllerDataSource;
class PageViewControllerDelegate;
class ScrollView;

enum class PageNavigationDirection { Forward, Reverse };

// Shows one child controller at a time as a page of a horizontally paging scroll view; swipes
// turn to the pages its data source gives.
//
// The pages beside the shown one are asked for only when a drag first moves towards them, and
// are kept until the shown page changes, so at most three pages are held. A side without a page
// stops the content at its edge. A swipe that reveals a page tells the delegate before it turns
// and again when it settles, turned or gone back; a set in code tells only its own completion.
// Pages get appearance calls while this controller is on screen.
class PageViewController : public ViewController, private ScrollViewDelegate {
public:
    PageViewController();
    ~PageViewController() override;

    std::shared_ptr<PageViewControllerDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<PageViewControllerDataSource>& dataSource);
    std::shared_ptr<PageViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<PageViewControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

    // The page shown, alone (during an animated set, the page it brings); empty before the first
    // set.
    std::vector<std::shared_ptr<ViewController>> viewControllers() const;
    // Shows the first of the controllers. Animated, the new page slides in from the right
    // (forward) or the left (reverse) over the scroll view's animation; the completion runs with
    // true at the end, or with false when another set or a swipe cuts it short. A running swipe
    // is settled first.
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                            PageNavigationDirection direction, bool animated,
                            std::function<void(bool finished)> completion = {});

    // The paging scroll view the pages sit in.
    std::shared_ptr<ScrollView> scrollView();

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

private:
    enum Side { Before, After };
    // What is known of the page on one side of the shown one.
    struct Neighbour {
        bool asked = false;
        std::shared_ptr<ViewController> page;
    };

    void scrollViewDidScroll(ScrollView&) override;
    void scrollViewWillBeginDragging(ScrollView&) override;
    void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(ScrollView&) override;

    bool appearanceCalls() const;
    void ask(Side side);
    void place(const std::shared_ptr<ViewController>& page, double x);
    void drop(const std::shared_ptr<ViewController>& page);
    // Lets go of the pages beside the shown one, all but keep.
    void dropNeighbours(const std::shared_ptr<ViewController>& keep);
    void reveal(Side side);
    void settleSwipe();
    // Settles a running swipe at once, on the nearest page.
    void finishSwipeNow();
    // Ends an animated set at once on its page.
    void finishSetNow(bool finished);
    // Makes page the shown one at the scroll view's origin, dropping the others.
    void show(const std::shared_ptr<ViewController>& page);
    void layoutPages();

    std::weak_ptr<PageViewControllerDataSource> dataSource_;
    std::weak_ptr<PageViewControllerDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<ViewController> current_;
    Neighbour neighbours_[2];
    // A swipe runs from the drag's start until the content settles.
    bool swiping_ = false;
    // The page the swipe announced to the delegate.
    std::shared_ptr<ViewController> pending_;
    // An animated set in progress: its page and completion.
    std::shared_ptr<ViewController> incoming_;
    std::function<void(bool)> setCompletion_;
    // Set while this controller moves the content itself.
    bool adjusting_ = false;
};

} // namespace ui
