/*
 * Prepares and drives the launched app for the publish tests. SetUp writes two pictures into a
 * temporary folder, and launchAt launches on a screen scaled from 375×667 and points the shared
 * photo library at that folder. The helpers then tap tabs, open the Publish overlay, push screens
 * on Home and choose a photo in the picker on show. Call launchAt before the helpers, since they
 * reach the app through the window's root tab controller.
 */
#include "tests/publish/ReleaseOverlayFixture.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kits/PhotoGridController.h"
#include "platform/kits/PhotoLibrary.h"
#include "platform/kits/PhotoPicker.h"
#include "platform/ui/collection/CollectionView.h"
#include "platform/ui/collection/CollectionViewCell.h"
#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/ScreenChecks.h"

#include <algorithm>
#include <filesystem>

namespace publishtest {

void ReleaseOverlayFixture::SetUp() {
    testsupport::AppFixture::SetUp();
    // Two PNGs of different shape, 300×100 and 60×120, are written before any launch so the
    // library finds them once it is pointed at the folder.
    testsupport::writeFile(pictures.path() / "wide.png",
                           testsupport::encode(testsupport::twoColourImage(300, 100), "PNG"));
    testsupport::writeFile(pictures.path() / "tall.png",
                           testsupport::encode(testsupport::twoColourImage(60, 120), "PNG"));
}

void ReleaseOverlayFixture::TearDown() {
    // The base teardown runs first; then the shared library is reset so its folder cannot carry
    // over into the next test.
    testsupport::AppFixture::TearDown();
    kits::PhotoLibrary::shared().resetForTesting();
}

void ReleaseOverlayFixture::launchAt(double width) {
    // The height keeps the 375:667 ratio; for example, width 414 gives 667 * 414 / 375 = 736.368.
    ui::Screen::main().setSize({width, 667 * width / 375});
    launch();
    // The launch reads the folder from the settings.
    kits::PhotoLibrary::shared().setFolder(pictures.path());
}

std::shared_ptr<QRVTabBarController> ReleaseOverlayFixture::tabs() const {
    // Null if the root is not a QRVTabBarController, and callers dereference the result unchecked.
    return std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController());
}

void ReleaseOverlayFixture::tapTab(std::size_t index) {
    // at() throws on an index beyond the bar's buttons, instead of tapping nothing.
    tap(tabs()->tabBar()->buttons().at(index));
}

std::shared_ptr<ReleaseController> ReleaseOverlayFixture::openOverlay() {
    // Tab 2 presents the overlay; the tests check that the selected tab does not change.
    tapTab(2);
    return std::dynamic_pointer_cast<ReleaseController>(tabs()->presentedViewController());
}

void ReleaseOverlayFixture::pushOnHome(const std::shared_ptr<ui::ViewController>& screen) {
    testsupport::tabNavigation(*window(), 0)->pushViewController(screen, true);
    settle();
}

std::shared_ptr<ui::ViewController> ReleaseOverlayFixture::topPresented() const {
    std::shared_ptr<ui::ViewController> top = tabs();
    // Walks the chain of presented controllers to the one with nothing over it.
    while (top->presentedViewController()) {
        top = top->presentedViewController();
    }
    return top;
}

void ReleaseOverlayFixture::pickInPicker(const std::string& name) {
    auto picker = std::dynamic_pointer_cast<kits::PhotoPicker>(topPresented());
    ASSERT_TRUE(picker) << "no photo picker on show";
    auto grid = picker->gridController();
    const auto& assets = grid->assets();
    // Matches on the file name only, because each asset identifier is a full path.
    auto found = std::find_if(assets.begin(), assets.end(), [&](const kits::PhotoAsset& asset) {
        return std::filesystem::path(asset.identifier).filename() == name;
    });
    ASSERT_NE(found, assets.end()) << name;
    // The item index in section 0 is the asset's position in the grid's list.
    tap(grid->collectionView()->cellForItemAtIndexPath(
        {0, static_cast<int>(found - assets.begin())}));
    tap(grid->doneItem()->view());
    // The picture is decoded off the main loop.
    auto& loop = foundation::RunLoop::main();
    // Up to 1000 rounds, each running the loop for up to 0.01 and then settling 0.05. The loop
    // stops as soon as something other than the picker is on top, giving the off-loop decode time
    // to finish.
    for (int i = 0; i < 1000 && topPresented() == picker; ++i) {
        loop.runUntil([&] { return topPresented() != picker; }, 0.01);
        settle(0.05);
    }
    ASSERT_NE(topPresented(), picker) << "the picker did not hand the photo over";
    settle();
}

ui::Rect ReleaseOverlayFixture::frameInWindow(const std::shared_ptr<ui::View>& view) {
    // A null target view converts the rectangle into window coordinates.
    return view->convertRectToView(view->bounds(), nullptr);
}

} // namespace publishtest
