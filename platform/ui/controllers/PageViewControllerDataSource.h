#pragma once

#include <memory>

namespace ui {

class PageViewController;
class ViewController;

// Gives a page view controller the pages beside the one it shows; null means there is none.
class PageViewControllerDataSource {
public:
    virtual ~PageViewControllerDataSource() = default;

    virtual std::shared_ptr<ViewController> viewControllerBefore(PageViewController&,
                                                                 ViewController& page) = 0;
    virtual std::shared_ptr<ViewController> viewControllerAfter(PageViewController&,
                                                                ViewController& page) = 0;
};

} // namespace ui
