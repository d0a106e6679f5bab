#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"

#include <memory>
#include <string>

// The large grey picture area a person taps to choose a photo: a camera icon above a prompt
// image until the owner puts the chosen photo into photoImageView and hides addPhotoView. It has
// no action of its own; the owner sizes it, places it and attaches the tap.
class QRVReleaseBigImageBtn : public ui::Button {
public:
    // `imageStr` names the bundle image shown under the camera icon.
    static std::shared_ptr<QRVReleaseBigImageBtn>
    initWithPromptImageStr(const std::string& imageStr);
    QRVReleaseBigImageBtn(foundation::Passkey<QRVReleaseBigImageBtn>, std::string imageStr);
    std::string className() const override { return "QRVReleaseBigImageBtn"; }

    // The chosen photo, filling the button and cropped to it.
    std::shared_ptr<ui::ImageView> photoImageView();
    void setPhotoImageView(std::shared_ptr<ui::ImageView> view) {
        photoImageView_ = std::move(view);
    }
    // The overlay inviting a tap; touches pass through it to the button.
    std::shared_ptr<ui::View> addPhotoView();
    void setAddPhotoView(std::shared_ptr<ui::View> view) { addPhotoView_ = std::move(view); }
    std::shared_ptr<ui::ImageView> cameraImageView();
    void setCameraImageView(std::shared_ptr<ui::ImageView> view) {
        cameraImageView_ = std::move(view);
    }
    std::shared_ptr<ui::ImageView> promptView();
    void setPromptView(std::shared_ptr<ui::ImageView> view) { promptView_ = std::move(view); }

private:
    void addSubViews();
    void supLayoutConstraints();

    std::string imageStr_;
    std::shared_ptr<ui::ImageView> photoImageView_;
    std::shared_ptr<ui::View> addPhotoView_;
    std::shared_ptr<ui::ImageView> cameraImageView_;
    std::shared_ptr<ui::ImageView> promptView_;
};
