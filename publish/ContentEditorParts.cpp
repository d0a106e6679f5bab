/*
 * Static helpers that build the pieces both content editor forms share: a bottom bar showing only
 * its right button, an add button and prompt picture beside it, and a one-button alert. pickPhoto
 * and the show helpers move a single picked photo into a picture area by swapping which of its two
 * subviews is visible. keepPhoto records that photo in the caller's list by unit index. No state
 * is held between calls, and each piece is made fresh for the caller.
 */
#include "publish/ContentEditorParts.h"

#include "platform/kits/PhotoPicker.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"

std::shared_ptr<QRVPayOrTabbarView> ContentEditorParts::makeBar() {
    auto bar = QRVPayOrTabbarView::create();
    // Hiding the left label and button leaves the right button as the bar's only control.
    bar->leftLab()->setHidden(true);
    bar->leftBtn()->setHidden(true);
    bar->rightBtn()->setTitle("保存", ui::ControlStateNormal);
    return bar;
}

std::shared_ptr<ui::Button> ContentEditorParts::makeAddButton() {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    button->setImage(ui::Image::named("button_upload_cover"), ui::ControlStateNormal);
    return button;
}

std::shared_ptr<ui::ImageView> ContentEditorParts::makePromptImageView() {
    return std::make_shared<ui::ImageView>(ui::Image::named("prompt_picture"));
}

std::shared_ptr<QRVAlertView> ContentEditorParts::makeAlert() {
    auto alert = QRVAlertView::initWithContentText("您还有未选择的图片，请先完成选择才能继续添加。",
                                                   std::nullopt, "确定");
    // The right button gets an empty block, so its tap runs no action of its own.
    alert->setRightBlock([] {});
    return alert;
}

void ContentEditorParts::layoutBar(const std::shared_ptr<ui::View>& mainView,
                                   const std::shared_ptr<QRVPayOrTabbarView>& bar,
                                   const std::shared_ptr<ui::Button>& addButton,
                                   const std::shared_ptr<ui::ImageView>& prompt) {
    bar->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(mainView);
        make.height().equalTo(sp(64));
    });
    addButton->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(bar).offset(sp(20));
        make.centerY().equalTo(bar);
        make.size().equalTo(ui::Size{sp(24), sp(24)});
    });
    prompt->makeConstraints([&](layout::ConstraintMaker& make) {
        // The prompt follows the button: its left edge is 11 sp past the button's right edge. With
        // the button 20 sp in and 24 sp wide, the prompt starts 55 sp in.
        make.left().equalTo(layout::right(addButton)).offset(sp(11));
        make.centerY().equalTo(bar);
        make.size().equalTo(ui::Size{sp(90), sp(35)});
    });
}

void ContentEditorParts::pickPhoto(ui::ViewController& screen, PhotoHandler handler) {
    // A limit of one, so at most one photo comes back.
    auto picker = kits::PhotoPicker::create(1);
    picker->setDidFinishPickingPhotosHandle(
        [handler = std::move(handler)](const std::vector<std::shared_ptr<ui::Image>>& photos,
                                       const std::vector<kits::PhotoAsset>&) {
            // An empty result calls nothing, so the handler only ever receives a photo, and only
            // the first one is used.
            if (!photos.empty()) {
                handler(photos.front());
            }
        });
    screen.presentViewController(picker, true);
}

void ContentEditorParts::showPhoto(QRVReleaseBigImageBtn& button,
                                   std::shared_ptr<ui::Image> photo) {
    button.photoImageView()->setHidden(false);
    button.addPhotoView()->setHidden(true);
    button.photoImageView()->setImage(std::move(photo));
}

void ContentEditorParts::showPrompt(QRVReleaseBigImageBtn& button) {
    button.photoImageView()->setHidden(true);
    // Clearing the image as well drops the old photo rather than keeping it behind the hidden
    // view.
    button.photoImageView()->setImage(nullptr);
    button.addPhotoView()->setHidden(false);
}

void ContentEditorParts::keepPhoto(std::vector<std::shared_ptr<ui::Image>>& photos,
                                   std::int64_t unit, std::shared_ptr<ui::Image> photo) {
    // A unit inside the list replaces its entry and any other is appended: with two photos, unit 1
    // replaces the second and unit 2 adds a third.
    const auto index = static_cast<std::size_t>(unit);
    if (index < photos.size()) {
        photos[index] = std::move(photo);
    } else {
        photos.push_back(std::move(photo));
    }
}
