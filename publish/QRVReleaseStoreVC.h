#pragma once

#include "publish/QRVReleaseCoverVC.h"

// "发布店铺和去处": a cover photo, a round head image on a white band, rows to the
// basic-information form and the content editor; "预览" and "发布" have no action.
class QRVReleaseStoreVC : public QRVReleaseCoverVC {
public:
    // The white band carrying the head image.
    std::shared_ptr<ui::View> headImageView();
    void setHeadImageView(std::shared_ptr<ui::View> view) { headImageView_ = std::move(view); }
    // The round head image, tag 112; a tap picks its photo.
    std::shared_ptr<ui::Button> headImageBtn();
    void setHeadImageBtn(std::shared_ptr<ui::Button> button) { headImageBtn_ = std::move(button); }
    std::shared_ptr<QRVSetUpOtherBtn> essentialInformationBtn();
    void setEssentialInformationBtn(std::shared_ptr<QRVSetUpOtherBtn> row) {
        essentialInformationBtn_ = std::move(row);
    }
    std::shared_ptr<QRVSetUpOtherBtn> contentBtn();
    void setContentBtn(std::shared_ptr<QRVSetUpOtherBtn> row) { contentBtn_ = std::move(row); }

    // Picks a photo for the cover (tag 111) or else for the head image.
    void addPhotoBtnWithTag(int tag);
    void addPhotoBtn() override;
    void layoutConstraints() override;
    void essentialClick() override;

protected:
    void viewDidLoad() override;

private:
    void headClick(ui::Control& sender);

    std::shared_ptr<ui::View> headImageView_;
    std::shared_ptr<ui::Button> headImageBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> essentialInformationBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> contentBtn_;
};
