/*
 * Builds the authentication form lazily: each accessor makes its view on its first call, and
 * viewDidLoad puts the views in a scroll view, lays them out and binds them. Which variant a view
 * gets is read from authenticationTitleStr_ when that view is first made. So the title must be set
 * before the view loads or any accessor runs, and a view made earlier keeps its first placeholder
 * or image. The photo area, the two fields and the confirm bar stack with no gap, except 0.5 sp
 * between the fields.
 */
#include "account/QRVStoreAuthenticationVC.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/signals/ControlSignals.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<ui::ScrollView> QRVStoreAuthenticationVC::myScView() {
    if (!myScView_) {
        myScView_ = std::make_shared<ui::ScrollView>();
        myScView_->setShowsVerticalScrollIndicator(false);
        myScView_->setBackgroundColor(Style::pageBackground);
    }
    return myScView_;
}

std::shared_ptr<QRVReleaseBigImageBtn> QRVStoreAuthenticationVC::bigImageViewBtn() {
    if (!bigImageViewBtn_) {
        // The prompt image follows the variant: "prompt_id" for the personal form,
        // "prompt_certificates" otherwise.
        bigImageViewBtn_ = QRVReleaseBigImageBtn::initWithPromptImageStr(
            isPersonal() ? "prompt_id" : "prompt_certificates");
        // The subscription is tied to the screen's disposables, so it ends with them.
        reactive::controlEvents(bigImageViewBtn_, ui::ControlEventTouchUpInside)
            .subscribe([](const std::shared_ptr<ui::Control>&) {})
            .disposedBy(disposables());
    }
    return bigImageViewBtn_;
}

// This is not cached: every call builds a new white field. Its 17 sp blank left view, shown in
// every mode, insets the text from the edge, and storeName and personInChargeName each keep their
// own field.
std::shared_ptr<ui::TextField> QRVStoreAuthenticationVC::field(const std::string& placeholder) {
    auto field = std::make_shared<ui::TextField>();
    field->setBackgroundColor(ui::Color::white());
    field->setLeftView(std::make_shared<ui::View>(ui::Rect{0, 0, sp(17), 0}));
    field->setLeftViewMode(ui::TextFieldViewMode::Always);
    field->setFont(ui::Font::systemFont(sp(16)));
    field->setTextColor(Style::darkText);
    field->setPlaceholder(placeholder);
    return field;
}

std::shared_ptr<ui::TextField> QRVStoreAuthenticationVC::storeName() {
    if (!storeName_) {
        // The personal variant asks for the real name, "真实姓名"; the other asks for the full name,
        // "全称".
        storeName_ = field(isPersonal() ? "真实姓名" : "全称");
    }
    return storeName_;
}

std::shared_ptr<ui::TextField> QRVStoreAuthenticationVC::personInChargeName() {
    if (!personInChargeName_) {
        // In the personal variant this second field asks for the identity-card number, "身份证号".
        personInChargeName_ = field(isPersonal() ? "身份证号" : "负责人真实姓名");
    }
    return personInChargeName_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVStoreAuthenticationVC::confirmView() {
    if (!confirmView_) {
        // Only the right button shows, titled "确定"; the shared bar's left button and label are
        // hidden.
        confirmView_ = QRVPayOrTabbarView::create();
        confirmView_->leftBtn()->setHidden(true);
        confirmView_->leftLab()->setHidden(true);
        confirmView_->rightBtn()->setTitle("确定", ui::ControlStateNormal);
    }
    return confirmView_;
}

void QRVStoreAuthenticationVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    // The title shown is the same string the accessors below read to choose the variant.
    setTitle(authenticationTitleStr_);
    mainView()->addSubview(myScView());
    // Every view is added to the scroll view before layoutConstraints, whose constraints relate
    // the views to one another and to mainView.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             bigImageViewBtn(), storeName(), personInChargeName(), confirmView()}) {
        myScView()->addSubview(view);
    }
    layoutConstraints();
    bindReactive();
}

void QRVStoreAuthenticationVC::layoutConstraints() {
    myScView()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(mainView()); });
    bigImageViewBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(myScView());
        // The sides pin to mainView, which the scroll view fills, so each row has the screen's
        // width.
        make.left().right().equalTo(mainView());
        make.height().equalTo(sp(187));
    });
    storeName()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(bigImageViewBtn()));
        make.left().right().equalTo(mainView());
        make.height().equalTo(sp(65));
    });
    personInChargeName()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The 0.5 sp gap lets the scroll view's page background show as a separator line between
        // the two white fields.
        make.top().equalTo(layout::bottom(storeName())).offset(sp(0.5));
        make.left().right().equalTo(mainView());
        // This row takes storeName's height, 65 sp.
        make.height().equalTo(storeName());
    });
    confirmView()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The confirm bar sits directly under the second field, with no gap.
        make.top().equalTo(layout::bottom(personInChargeName()));
        make.left().right().equalTo(mainView());
        make.height().equalTo(sp(64));
    });
}
