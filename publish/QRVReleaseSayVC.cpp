/*
 * Builds the say-post screen on the photo grid base class: a white box holding a text view under
 * the grid, then a bar with a single button, all inside the base's content scroll view. The text
 * view starts with kPlaceholder as its real text. This controller is the text view's delegate and
 * hands the start and end of editing to TextPlaceholder together with that same string. Getters
 * create their views on the first call, and viewDidLoad adds them, nesting the text view inside
 * its box, before calling layoutConstraints.
 */
#include "publish/QRVReleaseSayVC.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "publish/TextPlaceholder.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<ui::View> QRVReleaseSayVC::textBackView() {
    if (!textBackView_) {
        textBackView_ = std::make_shared<ui::View>();
        textBackView_->setBackgroundColor(ui::Color::white());
    }
    return textBackView_;
}

std::shared_ptr<ui::TextView> QRVReleaseSayVC::contentTextView() {
    if (!contentTextView_) {
        contentTextView_ = std::make_shared<ui::TextView>();
        // The controller itself receives the two editing callbacks defined below.
        contentTextView_->setDelegate(sharedSelf<QRVReleaseSayVC>());
        contentTextView_->setTextColor(Style::darkText);
        contentTextView_->setFont(Style::inputFont());
        contentTextView_->setBackgroundColor(ui::Color::white());
        // The initial text has to be kPlaceholder, because the editing callbacks compare against
        // that same string.
        contentTextView_->setText(kPlaceholder);
    }
    return contentTextView_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVReleaseSayVC::releaseBtn() {
    if (!releaseBtn_) {
        releaseBtn_ = QRVPayOrTabbarView::create();
        releaseBtn_->leftLab()->setHidden(true);
        // With both left parts hidden, only the right-hand button remains.
        releaseBtn_->leftBtn()->setHidden(true);
        releaseBtn_->rightBtn()->setTitle("发布", ui::ControlStateNormal);
    }
    return releaseBtn_;
}

QRVPhotoGridVC::GridValues QRVReleaseSayVC::gridValues() const {
    // Square 113 sp items, insets of 11, 12, 11, 12, up to kMaximum (9) pictures, a true flag, and
    // 0 in the slot where the headline screen passes sp(100).
    return {{sp(113), sp(113)}, {11, 12, 11, 12}, kMaximum, true, 0};
}

void QRVReleaseSayVC::viewDidLoad() {
    QRVPhotoGridVC::viewDidLoad();
    setTitle("写说说");
    configCollectionView();
    collectionView()->addSubview(promptView());
    contentScrollView()->addSubview(textBackView());
    // The text view has to be inside its box before layoutConstraints, because its edges are
    // pinned to the box.
    textBackView()->addSubview(contentTextView());
    contentScrollView()->addSubview(releaseBtn());
    layoutConstraints();
}

void QRVReleaseSayVC::layoutConstraints() {
    layoutPromptView();
    // A fixed 155 sp box sits directly under the grid, with no gap.
    textBackView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(collectionView()));
        make.left().width().equalTo(contentScrollView());
        make.height().equalTo(sp(155));
    });
    contentTextView()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The text view is inset 14 sp and 12 sp inside the white box, so the box shows as a
        // margin around the text.
        make.edges().equalTo(textBackView()).insets({sp(14), sp(12), sp(14), sp(12)});
    });
    releaseBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The bar hangs from the text view rather than from the box. Its gap therefore includes
        // the text view's inset inside the box, plus 0.5 sp.
        make.top().equalTo(layout::bottom(contentTextView())).offset(sp(0.5));
        make.left().width().equalTo(contentScrollView());
        make.height().equalTo(sp(64));
        // Pinning the bar's bottom closes the chain and sets the scroll view's content height.
        make.bottom().equalTo(contentScrollView());
    });
}

bool QRVReleaseSayVC::textViewShouldBeginEditing(ui::TextView& textView) {
    // Returning true lets editing start once the helper has handled the placeholder.
    TextPlaceholder::beginEditing(textView, kPlaceholder);
    return true;
}

bool QRVReleaseSayVC::textViewShouldEndEditing(ui::TextView& textView) {
    // Returning true lets editing end once the helper has handled the placeholder.
    TextPlaceholder::endEditing(textView, kPlaceholder);
    return true;
}
