#pragma once

#include "app/QRVTabBarController.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Window.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Checks of whole screens for the tests that link the renderer.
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

// Renders the window at scale 2 into QRV_SNAPSHOT_DIR/<name>.png when that is set.
inline void snapshotWindow(ui::Window& window, const std::string& name) {
    const char* dir = std::getenv("QRV_SNAPSHOT_DIR");
    if (!dir || !*dir) {
        return;
    }
    render::Renderer renderer;
    EXPECT_TRUE(render::writePng(renderer.render(window, 2),
                                 (std::filesystem::path(dir) / (name + ".png")).string()));
}

} // namespace testsupport
