/*
 * Builds the photo-picking button: a factory creates it, adds a full-size photo view and a centred
 * overlay that holds a camera icon over a prompt image, then constrains them. Each part is made by
 * its getter on first call, and the same instance is returned afterwards, so the adding and the
 * constraining steps work on the same views. The parts are added before they are constrained,
 * because the constraints refer to the button and the overlay as ancestors.
 */
#include "shell/widgets/QRVReleaseBigImageBtn.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<QRVReleaseBigImageBtn>
QRVReleaseBigImageBtn::initWithPromptImageStr(const std::string& imageStr) {
    // Layout runs here rather than in the constructor because supLayoutConstraints calls
    // shared_from_this, which needs the button to be owned by a shared_ptr already.
    auto button = std::make_shared<QRVReleaseBigImageBtn>(
        foundation::Passkey<QRVReleaseBigImageBtn>(), imageStr);
    button->setBackgroundColor(Style::pageBackground);
    button->addSubViews();
    button->supLayoutConstraints();
    return button;
}

QRVReleaseBigImageBtn::QRVReleaseBigImageBtn(foundation::Passkey<QRVReleaseBigImageBtn>,
                                             std::string imageStr)
    : ui::Button(ui::ButtonType::Custom), imageStr_(std::move(imageStr)) {}

std::shared_ptr<ui::ImageView> QRVReleaseBigImageBtn::photoImageView() {
    if (!photoImageView_) {
        photoImageView_ = std::make_shared<ui::ImageView>();
        photoImageView_->setBackgroundColor(Style::pageBackground);
        photoImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
        photoImageView_->setClipsToBounds(true);
    }
    return photoImageView_;
}

std::shared_ptr<ui::View> QRVReleaseBigImageBtn::addPhotoView() {
    if (!addPhotoView_) {
        addPhotoView_ = std::make_shared<ui::View>();
        addPhotoView_->setBackgroundColor(Style::pageBackground);
        addPhotoView_->setUserInteractionEnabled(false);
    }
    return addPhotoView_;
}

std::shared_ptr<ui::ImageView> QRVReleaseBigImageBtn::cameraImageView() {
    if (!cameraImageView_) {
        cameraImageView_ =
            std::make_shared<ui::ImageView>(ui::Image::named("button_upload_picture"));
    }
    return cameraImageView_;
}

std::shared_ptr<ui::ImageView> QRVReleaseBigImageBtn::promptView() {
    if (!promptView_) {
        promptView_ = std::make_shared<ui::ImageView>(ui::Image::named(imageStr_));
    }
    return promptView_;
}

void QRVReleaseBigImageBtn::addSubViews() {
    addSubview(photoImageView());
    addSubview(addPhotoView());
    addPhotoView()->addSubview(cameraImageView());
    addPhotoView()->addSubview(promptView());
}

void QRVReleaseBigImageBtn::supLayoutConstraints() {
    auto self = shared_from_this();
    photoImageView()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(self); });
    addPhotoView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.centerX().equalTo(self);
        // The overlay is 87 x 72 sp and sits 70 sp below the button's top. Inside it the 24 sp
        // camera sits at the top and the 35 sp prompt at the bottom, which leaves 72 - 24 - 35 =
        // 13 sp between them.
        make.top().equalTo(self).offset(sp(70));
        make.size().equalTo(ui::Size{sp(87), sp(72)});
    });
    cameraImageView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().centerX().equalTo(addPhotoView());
        make.size().equalTo(ui::Size{sp(24), sp(24)});
    });
    promptView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(addPhotoView());
        make.height().equalTo(sp(35));
    });
}
