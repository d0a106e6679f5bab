/*
 * Drives a launched application for the money-screen tests. launchAt sizes the screen before
 * launching, and open switches to the fifth tab and pushes a controller onto its navigation stack,
 * settling after each step. frameIn and sameFrame compare geometry across views.
 */
#include "tests/commerce/MoneyScreenFixture.h"

#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/views/Screen.h"

#include <cmath>

namespace commercetest {

void MoneyScreenFixture::launchAt(double width) {
    // A width of 375 gives 667 points of height and any other width gives 736, e.g. 414 × 736.
    ui::Screen::main().setSize({width, width == 375 ? 667.0 : 736.0});
    launch();
}

std::shared_ptr<ui::NavigationController> MoneyScreenFixture::mineNav() const {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
    // These casts are unchecked: the root must be a tab bar controller whose fifth controller, at
    // index 4, is a navigation controller.
    return std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[4]);
}

void MoneyScreenFixture::open(const std::shared_ptr<ui::ViewController>& screen) {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
    tabs->setSelectedIndex(4);
    // The tab switch is allowed to finish before the push starts.
    settle();
    mineNav()->pushViewController(screen, true);
    settle();
}

ui::Rect MoneyScreenFixture::frameIn(const std::shared_ptr<ui::View>& view,
                                     const std::shared_ptr<ui::View>& container) {
    return view->convertRectToView(view->bounds(), container.get());
}

::testing::AssertionResult sameFrame(ui::Rect actual, ui::Rect expected) {
    // Components match within a thousandth of a point, and on a mismatch both frames are printed.
    auto near = [](double a, double b) { return std::abs(a - b) < 1e-3; };
    if (near(actual.x(), expected.x()) && near(actual.y(), expected.y()) &&
        near(actual.width(), expected.width()) && near(actual.height(), expected.height())) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "frame {" << actual.x() << ", " << actual.y() << ", " << actual.width() << ", "
           << actual.height() << "}, expected {" << expected.x() << ", " << expected.y() << ", "
           << expected.width() << ", " << expected.height() << "}";
}

} // namespace commercetest
