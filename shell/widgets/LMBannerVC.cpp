/*
 * A banner page shows its stored item in a full-page image view under a transparent full-page
 * button that reports the page's index. The item loads when it is set and again each time the page
 * is about to appear.
 */
#include "shell/widgets/LMBannerVC.h"

#include "platform/ui/layout/ConstraintMaker.h"

void LMBannerVC::setImage(LMBannerItem image) {
    image_ = std::move(image);
    // The image view is made on demand, so setting an item works before the page's view is loaded.
    loadImage();
}

std::shared_ptr<ui::ImageView> LMBannerVC::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ui::ImageView>();
        imageView_->setContentMode(ui::ContentMode::ScaleToFill);
    }
    return imageView_;
}

std::shared_ptr<ui::Button> LMBannerVC::btnTap() {
    if (!btnTap_) {
        btnTap_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        // The button is added after the image view and pinned to the same edges, so it covers the
        // whole page and takes its taps.
        btnTap_->addTarget(this, &LMBannerVC::tapped, ui::ControlEventTouchUpInside);
    }
    return btnTap_;
}

void LMBannerVC::tapped(ui::Control&) {
    if (bannerTapHandler_) {
        bannerTapHandler_(index_);
    }
}

void LMBannerVC::loadImage() {
    // With an address but no loading block, nothing is set, and the image view keeps what it
    // showed before.
    if (const auto* url = std::get_if<std::string>(&image_)) {
        if (remoteImageLoadingBlock_) {
            remoteImageLoadingBlock_(imageView(), *url, placeHolder_);
        }
    } else if (const auto* picture = std::get_if<std::shared_ptr<ui::Image>>(&image_)) {
        imageView()->setImage(*picture);
    } else {
        imageView()->setImage(placeHolder_);
    }
}

void LMBannerVC::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->addSubview(imageView());
    view()->addSubview(btnTap());
    auto page = view();
    imageView()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(page); });
    btnTap()->makeConstraints([&](layout::ConstraintMaker& make) { make.edges().equalTo(page); });
}

void LMBannerVC::viewWillAppear(bool animated) {
    // Reloading here lets a page reused from the pool show its current item each time it appears.
    ViewController::viewWillAppear(animated);
    loadImage();
}
