/*
 * Builds the store and place publish screen on QRVReleaseCoverVC. The base's cover button, a white
 * band with a round head button, two form rows and the confirm bar form one column in myScView.
 * Both photo buttons lead to addPhotoBtnWithTag. Tag 111 on the cover hands the picked photo to
 * the base's showOnCover handler, and any other tag sets the head button's background. viewDidLoad
 * tags the cover and titles the bar before it adds views, lays them out and calls bindReactive.
 */
#include "publish/QRVReleaseStoreVC.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "publish/ReleaseFormStyle.h"
#include "shell/ScaledPoints.h"

namespace {

// These two tags are the only thing addPhotoBtnWithTag uses to tell the cover from the head image.
constexpr int kCoverTag = 111;
constexpr int kHeadTag = 112;

} // namespace

std::shared_ptr<ui::View> QRVReleaseStoreVC::headImageView() {
    if (!headImageView_) {
        headImageView_ = std::make_shared<ui::View>();
        headImageView_->setBackgroundColor(ui::Color::white());
    }
    return headImageView_;
}

std::shared_ptr<ui::Button> QRVReleaseStoreVC::headImageBtn() {
    if (!headImageBtn_) {
        headImageBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        // A corner radius of 35 on the 70 sp square set in layoutConstraints makes a circle.
        // Clipping keeps the photo inside it.
        headImageBtn_->setCornerRadius(sp(35));
        headImageBtn_->setClipsToBounds(true);
        headImageBtn_->setTag(kHeadTag);
        headImageBtn_->setBackgroundImage(ui::Image::named("tab_login_default"),
                                          ui::ControlStateNormal);
        // A tap passes the button to headClick, which forwards the button's tag.
        headImageBtn_->addTarget(this, &QRVReleaseStoreVC::headClick,
                                 ui::ControlEventTouchUpInside);
    }
    return headImageBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVReleaseStoreVC::essentialInformationBtn() {
    if (!essentialInformationBtn_) {
        // The row is created once and reused by viewDidLoad and layoutConstraints.
        essentialInformationBtn_ = essentialRow();
    }
    return essentialInformationBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVReleaseStoreVC::contentBtn() {
    if (!contentBtn_) {
        contentBtn_ = contentRow("内容已填写 点击修改");
    }
    return contentBtn_;
}

void QRVReleaseStoreVC::viewDidLoad() {
    QRVReleaseCoverVC::viewDidLoad();
    setTitle("发布店铺和去处");
    // The tag must be set here, because addPhotoBtn reads it back to choose the cover branch.
    bigImageViewBtn()->setTag(kCoverTag);
    confirmView()->rightBtn()->setTitle("发布", ui::ControlStateNormal);
    confirmView()->leftBtn()->setTitle("预览", ui::ControlStateNormal);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             bigImageViewBtn(), headImageView(), headImageBtn(), essentialInformationBtn(),
             contentBtn(), confirmView()}) {
        myScView()->addSubview(view);
    }
    layoutConstraints();
    bindReactive();
}

void QRVReleaseStoreVC::layoutConstraints() {
    // From top to bottom, the heights are 187, 123, 64, 64 and 64, with gaps of 0, 0, 12, 0.5 and
    // 0. Together they add up to 514.5 for the whole column.
    ReleaseFormStyle::layoutColumn(myScView(), {{bigImageViewBtn(), 0, 187},
                                                {headImageView(), 0, 123},
                                                {essentialInformationBtn(), 12, 64},
                                                {contentBtn(), 0.5, 64},
                                                {confirmView(), 0, 64}});
    // The head button is not part of the column. It floats, centred on the 123-high band.
    headImageBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.center().equalTo(headImageView());
        make.width().height().equalTo(sp(70));
    });
}

void QRVReleaseStoreVC::addPhotoBtn() {
    // The base's add-photo action is sent through the cover's own tag, so it always takes the
    // cover branch.
    addPhotoBtnWithTag(bigImageViewBtn()->tag());
}

void QRVReleaseStoreVC::headClick(ui::Control& sender) {
    // For the head button this is tag 112, which falls through to the head branch.
    addPhotoBtnWithTag(sender.tag());
}

void QRVReleaseStoreVC::addPhotoBtnWithTag(int tag) {
    if (tag == kCoverTag) {
        // The early return keeps a cover pick from also changing the head image.
        pickPhoto(showOnCover());
        return;
    }
    // The button is captured weakly, so a pending pick does not keep it alive. If the button is
    // gone when the photo arrives, the photo is dropped.
    pickPhoto([head = std::weak_ptr<ui::Button>(headImageBtn())](
                  const std::shared_ptr<ui::Image>& photo) {
        if (auto button = head.lock()) {
            button->setBackgroundImage(photo, ui::ControlStateNormal);
        }
    });
}

void QRVReleaseStoreVC::essentialClick() {
    // The three field labels passed to the base form are title, phone and address.
    pushEssentialInfor({"标题", "电话", "地址"});
}
