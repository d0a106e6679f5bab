#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/kits/PhotoAsset.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/controllers/NavigationController.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class Image;
}

namespace kits {

class PhotoGridController;

// The system's photo picker: a screen to present modally that shows the photo library's
// pictures in a grid, of which the user picks up to a maximum, in order.
//
// Tapping a picture picks it, or unpicks it when it is picked (the others keep their order); at
// the maximum a tip says so and nothing more is picked; a picture that could not be read is not
// picked. Done, enabled while something is picked, decodes the picked pictures upright and at
// most kPhotoWidth pixels wide off the main loop, dismisses the picker and hands them to the
// finish handler on the main loop with their assets, both in the order picked; a picture that
// cannot be read by then is left out of both, and kUnreadableTip shows over the screen the picker
// leaves to. Cancel dismisses the picker and calls the cancel handler only. Video is off: only
// pictures are offered. While it shows, the status bar has dark content, over its light bar.
class PhotoPicker : public ui::NavigationController {
public:
    using FinishHandler = std::function<void(const std::vector<std::shared_ptr<ui::Image>>& photos,
                                             const std::vector<PhotoAsset>& assets)>;
    using CancelHandler = std::function<void()>;

    static constexpr int kPhotoWidth = 828;
    static constexpr const char* kUnreadableTip = "部分图片无法读取";

    // A picker of at most `maxImagesCount` pictures (at least one).
    static std::shared_ptr<PhotoPicker> create(int maxImagesCount);
    PhotoPicker(foundation::Passkey<PhotoPicker>, int maxImagesCount);

    int maxImagesCount() const { return maxImagesCount_; }
    // The assets picked, in the order picked. Those set before the picker shows start picked
    // when the library has them, up to the maximum in the order given; the rest are dropped.
    const std::vector<PhotoAsset>& selectedAssets() const { return selected_; }
    void setSelectedAssets(std::vector<PhotoAsset> assets) { selected_ = std::move(assets); }
    void setDidFinishPickingPhotosHandle(FinishHandler handler) { finish_ = std::move(handler); }
    void setImagePickerControllerDidCancelHandle(CancelHandler handler) {
        cancel_ = std::move(handler);
    }

    std::shared_ptr<PhotoGridController> gridController() const;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    friend class PhotoGridController;

    // Keeps the picked assets that are among these, without repeats, up to the maximum.
    void keepSelectedAmong(const std::vector<PhotoAsset>& assets);
    // The place of an asset among the picked ones, from 1; 0 when not picked.
    int orderOf(const PhotoAsset& asset) const;
    // Picks or unpicks the asset; false when it would pass the maximum.
    bool toggle(const PhotoAsset& asset);
    // Hands over the photos that could be read, saying so when some could not.
    void finish(std::vector<std::shared_ptr<ui::Image>> photos, std::vector<PhotoAsset> assets,
                bool someUnreadable);
    void cancel();
    // Dismisses the picker, then runs `then`; at once when it is not presented.
    void close(std::function<void()> then);

    int maxImagesCount_;
    std::vector<PhotoAsset> selected_;
    FinishHandler finish_;
    CancelHandler cancel_;
    // The status bar's style under the picker, given back as it goes.
    ui::StatusBarStyle coveredStatusBarStyle_ = ui::StatusBarStyle::Default;
};

} // namespace kits
