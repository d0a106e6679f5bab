#pragma once

#include "app/QRVTabBarController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Window.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Checks of whole screens.
namespace testsupport {

// Equal within 1e-6 on every side; both frames are printed when not.
inline ::testing::AssertionResult sameFrame(ui::Rect actual, ui::Rect expected) {
    const double a[] = {actual.x(), actual.y(), actual.width(), actual.height()};
    const double e[] = {expected.x(), expected.y(), expected.width(), expected.height()};
    for (int i = 0; i < 4; ++i) {
        if (std::abs(a[i] - e[i]) > 1e-6) {
            return ::testing::AssertionFailure()
                   << "{" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3] << "} is not {"
                   << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3] << "}";
        }
    }
    return ::testing::AssertionSuccess();
}

// The navigation controller of a tab of the launched application's root tab bar.
inline std::shared_ptr<ui::NavigationController> tabNavigation(const ui::Window& window,
                                                               std::size_t tab) {
    auto tabs = std::dynamic_pointer_cast<QRVTabBarController>(window.rootViewController());
    return std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers().at(tab));
}

} // namespace testsupport
