#pragma once

#include "platform/ui/text/TextField.h"
#include "publish/QRVReleaseCoverVC.h"

// "我有发现": a cover photo, a title and an author, and a row to the content editor; "确定" has
// no action.
class QRVReleaseMyDiscovererVC : public QRVReleaseCoverVC {
public:
    // The title field, "标题".
    std::shared_ptr<ui::TextField> storeName();
    void setStoreName(std::shared_ptr<ui::TextField> field) { storeName_ = std::move(field); }
    // The author field, "作者".
    std::shared_ptr<ui::TextField> personInChargeName();
    void setPersonInChargeName(std::shared_ptr<ui::TextField> field) {
        personInChargeName_ = std::move(field);
    }
    // "填写内容".
    std::shared_ptr<QRVSetUpOtherBtn> detailsBtn();
    void setDetailsBtn(std::shared_ptr<QRVSetUpOtherBtn> row) { detailsBtn_ = std::move(row); }

    void layoutConstraints() override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ui::TextField> storeName_;
    std::shared_ptr<ui::TextField> personInChargeName_;
    std::shared_ptr<QRVSetUpOtherBtn> detailsBtn_;
};
