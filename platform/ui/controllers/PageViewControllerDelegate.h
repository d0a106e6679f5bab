#pragma once

#include <memory>
#include <vector>

namespace ui {

class PageViewController;
class ViewController;

// Hears of the page turns a swipe makes; every method is optional.
class PageViewControllerDelegate {
public:
    virtual ~PageViewControllerDelegate() = default;

    // A swipe began to show these pages.
    virtual void willTransitionToViewControllers(
        PageViewController&, const std::vector<std::shared_ptr<ViewController>>& /*pending*/) {}
    // The swipe settled: completed when it turned the page, false when it went back.
    virtual void
    didFinishAnimating(PageViewController&, bool /*finished*/,
                       const std::vector<std::shared_ptr<ViewController>>& /*previous*/,
                       bool /*completed*/) {}
};

} // namespace ui
