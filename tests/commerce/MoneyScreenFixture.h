#pragma once

#include "platform/ui/controllers/NavigationController.h"
#include "tests/support/AppFixture.h"

#include <memory>
#include <string>

namespace commercetest {

// A launched application at a chosen screen width, with the money screens pushed on its Mine tab
// the way the Mine tab opens them.
class MoneyScreenFixture : public testsupport::AppFixture {
protected:
    // Launches on a screen `width` points wide: 667 high at 375, 736 otherwise.
    void launchAt(double width);
    std::shared_ptr<ui::NavigationController> mineNav() const;
    // Pushes the screen on the Mine tab, animated, and lets the push finish.
    void open(const std::shared_ptr<ui::ViewController>& screen);
    template <class T> std::shared_ptr<T> open() {
        auto screen = std::make_shared<T>();
        open(screen);
        return screen;
    }
    // A view's frame in the coordinates of another view.
    static ui::Rect frameIn(const std::shared_ptr<ui::View>& view,
                            const std::shared_ptr<ui::View>& container);
};

// Frames equal to a thousandth of a point.
::testing::AssertionResult sameFrame(ui::Rect actual, ui::Rect expected);

} // namespace commercetest
