/*
 * Builds the headline article publish screen on the photo grid base class. Below the grid's
 * collection view, inside the base's content scroll view, it stacks a title field, an author
 * field, a row that opens a content editor, and a two-button bar. Each getter creates its view on
 * the first call and returns that same view afterwards, so viewDidLoad and layoutConstraints both
 * work on one set of views. viewDidLoad has to add every view before layoutConstraints runs,
 * because the constraints refer to the scroll view and to neighbouring rows. gridValues passes
 * this screen's grid settings to the base class.
 */
#include "publish/QRVReleaseRecommendVC.h"

#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "publish/QRVTestVC.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<ui::TextField> QRVReleaseRecommendVC::paddedField(const std::string& placeholder) {
    auto field = std::make_shared<ui::TextField>();
    field->setBackgroundColor(ui::Color::white());
    // The left view is an empty box 12 sp wide and 48 sp tall. With Always mode it stays in place
    // whether or not the field is editing, so both the text and the placeholder start 12 sp in.
    field->setLeftView(std::make_shared<ui::View>(ui::Rect{0, 0, sp(12), sp(48)}));
    field->setLeftViewMode(ui::TextFieldViewMode::Always);
    field->setFont(Style::inputFont());
    field->setTextColor(Style::darkText);
    field->setPlaceholder(placeholder);
    return field;
}

std::shared_ptr<ui::TextField> QRVReleaseRecommendVC::titleField() {
    if (!titleField_) {
        // The field is created once. The view added in viewDidLoad is therefore the same one that
        // layoutConstraints later pins.
        titleField_ = paddedField("头条文章标题哈哈");
    }
    return titleField_;
}

std::shared_ptr<ui::TextField> QRVReleaseRecommendVC::userNameField() {
    if (!userNameField_) {
        userNameField_ = paddedField("头条文章发布作者，一般是当前用户");
    }
    return userNameField_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVReleaseRecommendVC::detailsBtn() {
    if (!detailsBtn_) {
        detailsBtn_ = QRVSetUpOtherBtn::initWithTitleAndMoreImage("已填写内容，点击修改",
                                                                  "button_upload_more");
        detailsBtn_->setBackgroundColor(ui::Color::white());
        // Each touch-up on this row runs detailsClick.
        detailsBtn_->addTarget(this, &QRVReleaseRecommendVC::detailsClick,
                               ui::ControlEventTouchUpInside);
    }
    return detailsBtn_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVReleaseRecommendVC::releaseBtn() {
    if (!releaseBtn_) {
        releaseBtn_ = QRVPayOrTabbarView::create();
        // Hiding the left label leaves only the two buttons. Neither button gets a target here.
        releaseBtn_->leftLab()->setHidden(true);
        releaseBtn_->rightBtn()->setTitle("确定", ui::ControlStateNormal);
        releaseBtn_->leftBtn()->setTitle("预览", ui::ControlStateNormal);
    }
    return releaseBtn_;
}

QRVPhotoGridVC::GridValues QRVReleaseRecommendVC::gridValues() const {
    // In order, these are an item size of 113 by 74 sp, insets of 13, 12, 13, 12, a maximum of
    // kMaximum (3), a false flag, and sp(100). The base class reads all of them.
    return {{sp(113), sp(74)}, {13, 12, 13, 12}, kMaximum, false, sp(100)};
}

void QRVReleaseRecommendVC::viewDidLoad() {
    // The base class's load runs first, and the collection view is configured, before this screen
    // adds any views.
    QRVPhotoGridVC::viewDidLoad();
    setTitle("发布头条文章");
    configCollectionView();
    // All four views go into the content scroll view, while the prompt view goes onto the
    // collection view itself.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             titleField(), userNameField(), detailsBtn(), releaseBtn()}) {
        contentScrollView()->addSubview(view);
    }
    collectionView()->addSubview(promptView());
    // Constraints come last, because each one names views that must already be in the hierarchy.
    layoutConstraints();
}

void QRVReleaseRecommendVC::layoutConstraints() {
    // One stacked view: the view it hangs under, the gap from that view's bottom, and its fixed
    // height.
    struct Row {
        std::shared_ptr<ui::View> view;
        std::shared_ptr<ui::View> above;
        double gap;
        double height;
    };
    // Worked through, the space below the grid is 0 + 48 + 0.5 + 48 + 10 + 64 + 0.5 + 64 = 235 sp.
    const Row rows[] = {
        {titleField(), collectionView(), 0, sp(48)},
        {userNameField(), titleField(), sp(0.5), sp(48)},
        {detailsBtn(), userNameField(), sp(10), sp(64)},
        {releaseBtn(), detailsBtn(), sp(0.5), sp(64)},
    };
    for (const auto& row : rows) {
        row.view->makeConstraints([&](layout::ConstraintMaker& make) {
            make.top().equalTo(layout::bottom(row.above)).offset(row.gap);
            make.left().width().equalTo(contentScrollView());
            make.height().equalTo(row.height);
        });
    }
    // Pinning the bar's bottom closes the chain, so the scroll view's content height becomes the
    // grid plus those 235 sp.
    releaseBtn()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.bottom().equalTo(contentScrollView()); });
    layoutPromptView();
}

void QRVReleaseRecommendVC::detailsClick() {
    // Outside a navigation controller a tap does nothing. Otherwise each tap pushes a newly made
    // QRVTestVC, so earlier editor content is not shown again.
    if (auto nav = navigationController()) {
        nav->pushViewController(std::make_shared<QRVTestVC>(), true);
    }
}
