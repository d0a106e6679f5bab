#pragma once

#include "app/QRVTabBarController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "publish/ReleaseController.h"
#include "tests/foundation/TempFolder.h"
#include "tests/support/AppFixture.h"

#include <memory>
#include <string>

namespace publishtest {

// A launched application on a screen of the given width, with the ways in to the publish
// screens (the Publish overlay from the tab bar, or a screen pushed on the Home tab) and a
// pictures folder of two photos, "wide.png" (red left half, blue right) and "tall.png".
class ReleaseOverlayFixture : public testsupport::AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Launches on a screen `width` points wide and 667 * width / 375 high.
    void launchAt(double width);
    std::shared_ptr<QRVTabBarController> tabs() const;
    void tapTab(std::size_t index);
    // Taps Publish and returns the overlay it presents.
    std::shared_ptr<ReleaseController> openOverlay();
    // Pushes the screen on the Home tab's stack and shows it.
    void pushOnHome(const std::shared_ptr<ui::ViewController>& screen);
    // The frame of a view in window points.
    static ui::Rect frameInWindow(const std::shared_ptr<ui::View>& view);
    // The controller presented last, over everything else.
    std::shared_ptr<ui::ViewController> topPresented() const;
    // Picks the named picture in the photo picker on show, taps its done item and runs the loop
    // until the picker has handed the photo over and gone.
    void pickInPicker(const std::string& name);

    foundation::testing::TempFolder pictures;
};

} // namespace publishtest
