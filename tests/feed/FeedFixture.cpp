/*
 * Helpers shared by the feed tests: relaunching on a chosen screen size, reaching the tab bar
 * controller at the window's root and each tab's navigation stack, tapping tabs, scripted drags
 * and optional snapshots. Each helper goes through window(), so it needs launch() to have run
 * first.
 */
#include "tests/feed/FeedFixture.h"

#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/Snapshot.h"

#include <cstdlib>

namespace feedtest {

void FeedFixture::launchOn(ui::Size screen) {
    // Resetting the fixture first lets one test body launch several times. The size is set before
    // launch so the first layout already uses it.
    TearDown();
    SetUp();
    ui::Screen::main().setSize(screen);
    launch();
}

std::shared_ptr<QRVTabBarController> FeedFixture::tabs() {
    // Null when the root controller is not a QRVTabBarController.
    return std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController());
}

std::shared_ptr<ui::NavigationController> FeedFixture::navAt(std::size_t tab) {
    // at() throws std::out_of_range for a tab past the last one.
    return std::dynamic_pointer_cast<ui::NavigationController>(tabs()->viewControllers().at(tab));
}

void FeedFixture::selectTab(std::size_t tab) {
    tap(tabs()->tabBar()->buttons().at(tab));
}

void FeedFixture::drag(ui::Point from, ui::Point to, int steps) {
    auto& loop = foundation::RunLoop::main();
    auto w = window();
    w->sendTouch(from, ui::TouchPhase::Began, loop.now());
    // Each step moves the clock one frame and drains the loop before the next move. Step i of
    // steps sends the point i/steps of the way, so it ends exactly at to. From (0,0) to (0,100)
    // with 10 steps, step 3 is at (0,30). With steps of 0 no move is sent.
    for (int i = 1; i <= steps; ++i) {
        loop.advance(1.0 / 60);
        loop.runUntilIdle();
        double t = static_cast<double>(i) / steps;
        w->sendTouch({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t},
                     ui::TouchPhase::Moved, loop.now());
    }
    // The finger rests 0.2 s after the last move before it lifts.
    loop.advance(0.2);
    loop.runUntilIdle();
    w->sendTouch(to, ui::TouchPhase::Ended, loop.now());
    settle();
}

void FeedFixture::snapshot(const std::string& name) {
    // Snapshots are written only when the variable is set; ".png" is appended to the name.
    if (std::getenv("QRV_SNAPSHOT_DIR")) {
        testsupport::writeSnapshot(render::Renderer().render(*window(), 2), name + ".png");
    }
}

ui::Rect frameInWindow(const ui::View& view) {
    // A null target view converts the rect into window coordinates.
    return view.convertRectToView(view.bounds(), nullptr);
}

} // namespace feedtest
