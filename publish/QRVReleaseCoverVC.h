#pragma once

#include "platform/ui/scroll/ScrollView.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVPayOrTabbarView.h"
#include "shell/widgets/QRVReleaseBigImageBtn.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"

#include <functional>
#include <string>
#include <vector>

// Base of the publish screens with a cover photo: a grey scrolling column under the cover, rows
// that open further screens, a bar of buttons without actions, and a back button that closes
// the whole Publish overlay.
class QRVReleaseCoverVC : public XQNavController {
public:
    std::shared_ptr<ui::ScrollView> myScView();
    void setMyScView(std::shared_ptr<ui::ScrollView> view) { myScView_ = std::move(view); }
    // The cover; a tap opens the photo picker.
    std::shared_ptr<QRVReleaseBigImageBtn> bigImageViewBtn();
    void setBigImageViewBtn(std::shared_ptr<QRVReleaseBigImageBtn> button) {
        bigImageViewBtn_ = std::move(button);
    }
    // The bar under the last row, its price text hidden.
    std::shared_ptr<QRVPayOrTabbarView> confirmView();
    void setConfirmView(std::shared_ptr<QRVPayOrTabbarView> bar) { confirmView_ = std::move(bar); }

    // Opens the photo picker for one photo, which becomes the cover.
    virtual void addPhotoBtn();
    // Pushes a new, empty content editor.
    void contentClick();
    // Opens the basic-information form; the screens with that row say with which fields.
    virtual void essentialClick() {}
    // Dismisses the overlay this screen is the first of.
    void leftClick() override;

protected:
    void viewDidLoad() override;

    // A white row with the text and the upload icon at its right end.
    static std::shared_ptr<QRVSetUpOtherBtn> entryRow(const std::string& text);
    // A row with the text that opens the content editor.
    std::shared_ptr<QRVSetUpOtherBtn> contentRow(const std::string& text);
    // The row "已填写完基本信息 点击修改", which runs essentialClick.
    std::shared_ptr<QRVSetUpOtherBtn> essentialRow();
    // Presents a picker of one photo; a pick hands the photo over, a cancel or empty pick does not.
    void pickPhoto(std::function<void(const std::shared_ptr<ui::Image>&)> use);
    // The cover's pick handler: shows the photo in place of the add-photo overlay.
    std::function<void(const std::shared_ptr<ui::Image>&)> showOnCover();
    // Pushes a new, empty basic-information form with these fields.
    void pushEssentialInfor(std::vector<std::string> placeholders);

private:
    std::shared_ptr<ui::ScrollView> myScView_;
    std::shared_ptr<QRVReleaseBigImageBtn> bigImageViewBtn_;
    std::shared_ptr<QRVPayOrTabbarView> confirmView_;
};
