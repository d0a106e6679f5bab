#pragma once

#include "app/QRVTabBarController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/support/AppFixture.h"

#include <memory>
#include <string>

namespace feedtest {

// A launched application for the content tabs: the screen size, the tabs' stacks, drags and
// snapshots.
class FeedFixture : public testsupport::AppFixture {
protected:
    // Home and Discover's places in the tab bar.
    static constexpr std::size_t kHomeTab = 0;
    static constexpr std::size_t kDiscoverTab = 1;

    // Launches afresh on a main screen of that size.
    void launchOn(ui::Size screen);
    std::shared_ptr<QRVTabBarController> tabs();
    // The navigation controller of a tab.
    std::shared_ptr<ui::NavigationController> navAt(std::size_t tab);
    // Taps the tab's button in the tab bar.
    void selectTab(std::size_t tab);
    // A finger down at from, moved to to in frame-long steps and lifted there after resting,
    // then the loop settles.
    void drag(ui::Point from, ui::Point to, int steps = 10);
    // Renders the window at scale 2 into QRV_SNAPSHOT_DIR/<name>.png when that is set.
    void snapshot(const std::string& name);
};

// The view's frame in the coordinates of its window.
ui::Rect frameInWindow(const ui::View& view);

} // namespace feedtest
