/*
 * Sets up the shared fixture for the publish tests: before each test it writes a folder of small
 * coloured PNG pictures, sizes the screen, launches the app and points the shared photo library at
 * that folder, and resets the library afterwards. Its helpers find the home navigation controller,
 * send a raw touch, find the presented photo picker, pick pictures in it and wait until it is
 * dismissed, and list the library's assets.
 */
#include "tests/publish/PublishFixture.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kits/PhotoGridController.h"
#include "platform/kits/PhotoLibrary.h"
#include "platform/ui/collection/CollectionView.h"
#include "platform/ui/collection/CollectionViewCell.h"
#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/PictureFiles.h"

#include <QColor>
#include <QImage>
#include <chrono>

namespace publishtest {

void PublishFixture::SetUp() {
    AppFixture::SetUp();
    const auto now = std::filesystem::file_time_type::clock::now();
    // Each picture gets its own hue and a modification time i minutes before now, so no two
    // pictures share a colour or a time.
    for (int i = 0; i < kPictures; ++i) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 36, 200, 220));
        const auto path = folder_.path() / ("p" + std::to_string(i) + ".png");
        testsupport::writeFile(path, testsupport::encode(image, "PNG"));
        std::filesystem::last_write_time(path, now - std::chrono::minutes(i));
    }
    // The screen size is set before launch so the app lays out at the test's width.
    ui::Screen::main().setSize(screenSize());
    launch();
    kits::PhotoLibrary::shared().setFolder(folder_.path());
}

void PublishFixture::TearDown() {
    // Clears the library's folder before the app fixture tears down.
    kits::PhotoLibrary::shared().resetForTesting();
    AppFixture::TearDown();
}

// Expects the window's root to be a tab bar whose first tab is the home navigation controller.
std::shared_ptr<ui::NavigationController> PublishFixture::homeNav() const {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
    return std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[0]);
}

// Touches the view's centre in window coordinates with a begin and an end at the same time, then
// runs only idle work, so animations are left running.
void PublishFixture::touch(const std::shared_ptr<ui::View>& view) {
    const ui::Rect bounds = view->bounds();
    const ui::Point at = view->convertPointToView({bounds.midX(), bounds.midY()}, nullptr);
    const double now = foundation::RunLoop::main().now();
    window()->sendTouch(at, ui::TouchPhase::Began, now);
    window()->sendTouch(at, ui::TouchPhase::Ended, now);
    foundation::RunLoop::main().runUntilIdle();
}

std::shared_ptr<kits::PhotoPicker> PublishFixture::presentedPicker() const {
    // Follows the chain of presented controllers from the root and returns the first that is a
    // picker, or null.
    for (auto shown = window()->rootViewController()->presentedViewController(); shown;
         shown = shown->presentedViewController()) {
        if (auto picker = std::dynamic_pointer_cast<kits::PhotoPicker>(shown)) {
            return picker;
        }
    }
    return nullptr;
}

void PublishFixture::pickInPicker(const std::shared_ptr<kits::PhotoPicker>& picker,
                                  const std::vector<int>& places) {
    ASSERT_TRUE(picker);
    // Lets the picker's presentation finish before its cells are tapped.
    settle();
    auto grid = picker->gridController();
    for (int place : places) {
        tap(grid->collectionView()->cellForItemAtIndexPath({0, place}));
    }
    bool answered = false;
    // Done starts the dismissal; the loop polls up to 1000 times, running the loop until the
    // picker has no presenter and settling briefly each round.
    tap(grid->doneItem()->view());
    auto& loop = foundation::RunLoop::main();
    for (int i = 0; i < 1000 && !answered; ++i) {
        loop.runUntil([&] { return !picker->presentingViewController(); }, 0.01);
        settle(0.05);
        answered = !picker->presentingViewController();
    }
    ASSERT_TRUE(answered) << "the picker is still on screen";
    // Lets the screen absorb the picked pictures before the test reads them.
    settle();
}

std::vector<kits::PhotoAsset> PublishFixture::libraryAssets() const {
    return kits::PhotoLibrary::shared().fetchAssets();
}

} // namespace publishtest
