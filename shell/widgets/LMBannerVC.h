#pragma once

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/ImageView.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

// An item of a banner: a picture, an address text, or any other value (shown as the placeholder).
using LMBannerItem = std::variant<std::shared_ptr<ui::Image>, std::string, nlohmann::ordered_json>;

// One page of the rolling banner: a picture filling the page under a tap button.
class LMBannerVC : public ui::ViewController {
public:
    using TapHandler = std::function<void(int index)>;
    using RemoteImageLoadingBlock =
        std::function<void(std::shared_ptr<ui::ImageView> imageView, const std::string& url,
                           std::shared_ptr<ui::Image> placeHolder)>;

    const LMBannerItem& image() const { return image_; }
    // Stores the item and loads it.
    void setImage(LMBannerItem image);
    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    std::shared_ptr<ui::Image> placeHolder() const { return placeHolder_; }
    void setPlaceHolder(std::shared_ptr<ui::Image> image) { placeHolder_ = std::move(image); }
    const TapHandler& bannerTapHandler() const { return bannerTapHandler_; }
    void setBannerTapHandler(TapHandler handler) { bannerTapHandler_ = std::move(handler); }
    const RemoteImageLoadingBlock& remoteImageLoadingBlock() const {
        return remoteImageLoadingBlock_;
    }
    void setRemoteImageLoadingBlock(RemoteImageLoadingBlock block) {
        remoteImageLoadingBlock_ = std::move(block);
    }

    std::shared_ptr<ui::ImageView> imageView();
    void setImageView(std::shared_ptr<ui::ImageView> view) { imageView_ = std::move(view); }
    std::shared_ptr<ui::Button> btnTap();
    void setBtnTap(std::shared_ptr<ui::Button> button) { btnTap_ = std::move(button); }

    // Reports the page's index to the tap handler, if any.
    void tapped(ui::Control& sender);
    // An address goes to the loading block, a picture is shown, anything else shows the
    // placeholder.
    void loadImage();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    LMBannerItem image_{nlohmann::ordered_json()};
    int index_ = 0;
    std::shared_ptr<ui::Image> placeHolder_;
    TapHandler bannerTapHandler_;
    RemoteImageLoadingBlock remoteImageLoadingBlock_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Button> btnTap_;
};
