#pragma once

#include "platform/kits/PhotoAsset.h"
#include "platform/kits/PhotoPicker.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/foundation/TempFolder.h"
#include "tests/support/AppFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace publishtest {

// A launched application whose photo library is a folder of ten small pictures, each of its own
// colour, with the publish screens pushed on the Home tab's navigation stack.
class PublishFixture : public testsupport::AppFixture {
protected:
    static constexpr int kPictures = 10;

    void SetUp() override;
    void TearDown() override;

    // The screen's size in points at launch.
    virtual ui::Size screenSize() const { return {375, 667}; }

    std::shared_ptr<ui::NavigationController> homeNav() const;
    // Pushes a new screen of the type on the Home tab and shows it.
    template <class Screen> std::shared_ptr<Screen> open() {
        auto screen = std::make_shared<Screen>();
        homeNav()->pushViewController(screen, true);
        settle();
        return screen;
    }
    // A finger down and up on the view where it is now, the clock standing still.
    void touch(const std::shared_ptr<ui::View>& view);
    // The photo picker on screen, or null.
    std::shared_ptr<kits::PhotoPicker> presentedPicker() const;
    // In the picker on screen: taps the pictures at these places of the library (newest
    // first), then Done, and waits until the picker has handed the photos back.
    void pickInPicker(const std::shared_ptr<kits::PhotoPicker>& picker,
                      const std::vector<int>& places);
    // The library's pictures, newest first, as the picker lists them.
    std::vector<kits::PhotoAsset> libraryAssets() const;

private:
    foundation::testing::TempFolder folder_;
};

} // namespace publishtest
