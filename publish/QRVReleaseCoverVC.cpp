/*
 * Supplies the shared parts of the cover-photo publish screens. Each getter builds its view on
 * first call, so the scroll area, cover and bar exist once. Subclasses add them to myScView after
 * the base viewDidLoad has pinned that area over mainView. Rows from contentRow and essentialRow
 * send taps to contentClick and essentialClick. The cover sends its taps to addPhotoBtn, which
 * runs pickPhoto with showOnCover as the photo handler.
 */
#include "publish/QRVReleaseCoverVC.h"

#include "platform/kits/PhotoPicker.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "publish/QRVReleaseEssentialInforVC.h"
#include "publish/QRVTestVC.h"
#include "publish/ReleaseFormStyle.h"

std::shared_ptr<ui::ScrollView> QRVReleaseCoverVC::myScView() {
    if (!myScView_) {
        myScView_ = ReleaseFormStyle::scrollArea();
    }
    return myScView_;
}

std::shared_ptr<QRVReleaseBigImageBtn> QRVReleaseCoverVC::bigImageViewBtn() {
    if (!bigImageViewBtn_) {
        bigImageViewBtn_ = QRVReleaseBigImageBtn::initWithPromptImageStr("prompt_cover");
        // The target is added only when the cover is first built here; a cover passed to
        // setBigImageViewBtn gets no target.
        bigImageViewBtn_->addTarget(this, &QRVReleaseCoverVC::addPhotoBtn,
                                    ui::ControlEventTouchUpInside);
    }
    return bigImageViewBtn_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVReleaseCoverVC::confirmView() {
    if (!confirmView_) {
        confirmView_ = QRVPayOrTabbarView::create();
        confirmView_->leftLab()->setHidden(true);
    }
    return confirmView_;
}

void QRVReleaseCoverVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    mainView()->addSubview(myScView());
    myScView()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(mainView()); });
}

std::shared_ptr<QRVSetUpOtherBtn> QRVReleaseCoverVC::entryRow(const std::string& text) {
    auto row = QRVSetUpOtherBtn::initWithTitleAndMoreImage(text, "button_upload_cover");
    row->setBackgroundColor(ui::Color::white());
    return row;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVReleaseCoverVC::contentRow(const std::string& text) {
    auto row = entryRow(text);
    row->addTarget(this, &QRVReleaseCoverVC::contentClick, ui::ControlEventTouchUpInside);
    return row;
}

void QRVReleaseCoverVC::contentClick() {
    if (auto nav = navigationController()) {
        // Each tap pushes a new QRVTestVC; with no navigation controller the tap does nothing.
        nav->pushViewController(std::make_shared<QRVTestVC>(), true);
    }
}

std::shared_ptr<QRVSetUpOtherBtn> QRVReleaseCoverVC::essentialRow() {
    auto row = entryRow("已填写完基本信息 点击修改");
    row->addTarget(this, &QRVReleaseCoverVC::essentialClick, ui::ControlEventTouchUpInside);
    return row;
}

void QRVReleaseCoverVC::addPhotoBtn() {
    pickPhoto(showOnCover());
}

std::function<void(const std::shared_ptr<ui::Image>&)> QRVReleaseCoverVC::showOnCover() {
    // The cover is held weakly, so a picker that outlives the screen neither keeps the cover alive
    // nor touches it.
    return [cover = std::weak_ptr<QRVReleaseBigImageBtn>(bigImageViewBtn())](
               const std::shared_ptr<ui::Image>& photo) {
        if (auto button = cover.lock()) {
            button->addPhotoView()->setHidden(true);
            button->photoImageView()->setImage(photo);
        }
    };
}

void QRVReleaseCoverVC::pickPhoto(std::function<void(const std::shared_ptr<ui::Image>&)> use) {
    auto picker = kits::PhotoPicker::create(1);
    picker->setDidFinishPickingPhotosHandle(
        [use = std::move(use)](const std::vector<std::shared_ptr<ui::Image>>& photos,
                               const std::vector<kits::PhotoAsset>&) {
            // Only the first photo is used; an empty pick calls nothing.
            if (!photos.empty()) {
                use(photos.front());
            }
        });
    presentViewController(picker, true);
}

void QRVReleaseCoverVC::pushEssentialInfor(std::vector<std::string> placeholders) {
    auto form = std::make_shared<QRVReleaseEssentialInforVC>();
    // The fields are set before the push because the form reads them once, when its view loads.
    form->setPlaceholderArr(std::move(placeholders));
    if (auto nav = navigationController()) {
        nav->pushViewController(form, true);
    }
}

void QRVReleaseCoverVC::leftClick() {
    dismissViewController(true);
}
