/*
 * Holds the picker's state, which is the limit, the ordered picks and the two handlers, and does
 * the closing. The grid controller, a friend, reads and changes the picks through
 * keepSelectedAmong, orderOf and toggle. It ends the picker through finish or cancel, which both
 * go through close.
 */
#include "platform/kits/PhotoPicker.h"

#include "platform/kits/PhotoGridController.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/views/ProgressHUD.h"

#include <algorithm>
#include <utility>

namespace kits {

PhotoPicker::PhotoPicker(foundation::Passkey<PhotoPicker>, int maxImagesCount)
    : maxImagesCount_(std::max(1, maxImagesCount)) {}

std::shared_ptr<PhotoPicker> PhotoPicker::create(int maxImagesCount) {
    auto picker = std::make_shared<PhotoPicker>(foundation::Passkey<PhotoPicker>(), maxImagesCount);
    picker->navigationBar()->setTranslucent(false);
    picker->setViewControllers({std::make_shared<PhotoGridController>()});
    return picker;
}

std::shared_ptr<PhotoGridController> PhotoPicker::gridController() const {
    return viewControllers().empty()
               ? nullptr
               : std::dynamic_pointer_cast<PhotoGridController>(viewControllers().front());
}

void PhotoPicker::viewWillAppear(bool animated) {
    NavigationController::viewWillAppear(animated);
    auto& application = ui::Application::shared();
    // Saved on each appearance, so viewWillDisappear gives back whatever style showed before.
    coveredStatusBarStyle_ = application.statusBarStyle();
    application.setStatusBarStyle(ui::StatusBarStyle::Default);
}

void PhotoPicker::viewWillDisappear(bool animated) {
    NavigationController::viewWillDisappear(animated);
    ui::Application::shared().setStatusBarStyle(coveredStatusBarStyle_);
}

void PhotoPicker::keepSelectedAmong(const std::vector<PhotoAsset>& assets) {
    std::vector<PhotoAsset> kept;
    // Earlier entries win: with limit 2, picks [a, b, a, c] that are all in the library become [a,
    // b].
    for (auto& asset : selected_) {
        if (static_cast<int>(kept.size()) < maxImagesCount_ &&
            std::find(assets.begin(), assets.end(), asset) != assets.end() &&
            std::find(kept.begin(), kept.end(), asset) == kept.end()) {
            kept.push_back(std::move(asset));
        }
    }
    selected_ = std::move(kept);
}

int PhotoPicker::orderOf(const PhotoAsset& asset) const {
    auto found = std::find(selected_.begin(), selected_.end(), asset);
    return found == selected_.end() ? 0 : static_cast<int>(found - selected_.begin()) + 1;
}

bool PhotoPicker::toggle(const PhotoAsset& asset) {
    // Erasing first makes a second tap unpick; the later picks close up, so their orders drop by
    // one.
    if (std::erase(selected_, asset) > 0) {
        return true;
    }
    if (static_cast<int>(selected_.size()) >= maxImagesCount_) {
        return false;
    }
    selected_.push_back(asset);
    return true;
}

void PhotoPicker::finish(std::vector<std::shared_ptr<ui::Image>> photos,
                         std::vector<PhotoAsset> assets, bool someUnreadable) {
    if (someUnreadable) {
        // Over the screen the picker leaves to, so that it stays as the picker goes.
        auto presenter = presentingViewController();
        ui::ProgressHUD::showTextAddedTo(presenter ? presenter->view() : view(), kUnreadableTip,
                                         PhotoGridController::kTipSeconds);
    }
    // The handler is captured by value, so one set after this call does not apply to this closing.
    close([handler = finish_, photos = std::move(photos), assets = std::move(assets)] {
        if (handler) {
            handler(photos, assets);
        }
    });
}

void PhotoPicker::cancel() {
    close([handler = cancel_] {
        if (handler) {
            handler();
        }
    });
}

void PhotoPicker::close(std::function<void()> then) {
    if (presentingViewController()) {
        dismissViewController(true, std::move(then));
    } else {
        then();
    }
}

} // namespace kits
