/*
 * Builds one block of the content editor and turns its text view's editing events into the
 * editor's three callbacks. create makes the block under a shared pointer, then adds the picture
 * button and the text view, pins them, and binds nothing further. The block is its own text view's
 * delegate. Editing start reports cell_row_, each change reports how far the text overflows the
 * resting text area, and editing end reports the text, or nothing for the placeholder. The
 * placeholder is the text view's real text, so the begin and end hooks swap it through
 * TextPlaceholder.
 */
#include "publish/QRVTestView.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "publish/TextPlaceholder.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

// The picture area's height; the text area takes the rest of the block.
double pictureHeight() {
    return sp(218);
}

} // namespace

// textViewDidChange subtracts this from the height the text needs to get the overflow it reports.
double QRVTestView::textAreaHeight() {
    return sp(76);
}

std::shared_ptr<QRVTestView> QRVTestView::create() {
    auto block = std::make_shared<QRVTestView>(foundation::Passkey<QRVTestView>());
    block->setBackgroundColor(ui::Color::white());
    // Everything of a block lies inside it; a block scrolled out of view is not painted.
    block->setClipsToBounds(true);
    // The text view's getter passes sharedSelf as its delegate, so its first call has to come
    // after make_shared has given the block an owner. createView also has to run before
    // addAutoLayout, which pins the subviews that createView adds.
    block->createView();
    block->addAutoLayout();
    block->bindReactive();
    return block;
}

QRVTestView::QRVTestView(foundation::Passkey<QRVTestView>) {}

std::shared_ptr<QRVReleaseBigImageBtn> QRVTestView::commentImageViewBtn() {
    if (!commentImageViewBtn_) {
        commentImageViewBtn_ = QRVReleaseBigImageBtn::initWithPromptImageStr("prompt_cover");
    }
    return commentImageViewBtn_;
}

std::shared_ptr<ui::TextView> QRVTestView::commentTextView() {
    if (!commentTextView_) {
        commentTextView_ = std::make_shared<ui::TextView>();
        commentTextView_->setBackgroundColor(ui::Color::white());
        // The placeholder is set as real text; the grey colour below is what marks it as a
        // placeholder.
        commentTextView_->setText(kPlaceholder);
        commentTextView_->setFont(Style::inputFont());
        commentTextView_->setTextColor(Style::secondaryText);
        commentTextView_->setDelegate(sharedSelf<QRVTestView>());
        commentTextView_->setShowsVerticalScrollIndicator(false);
        // The block grows with the text, so the text never scrolls inside it.
        commentTextView_->setScrollEnabled(false);
        commentTextView_->setTextContainerInset({sp(17), sp(12), sp(17), sp(12)});
        // Return shows Done; shouldChangeTextInRange turns a lone newline into the end of editing.
        commentTextView_->setReturnKeyType(ui::ReturnKeyType::Done);
    }
    return commentTextView_;
}

void QRVTestView::createView() {
    addSubview(commentImageViewBtn());
    addSubview(commentTextView());
}

void QRVTestView::addAutoLayout() {
    auto self = shared_from_this();
    // The picture takes a fixed height at the top, and the text fills the rest down to the block's
    // bottom. The text area's height therefore follows whatever height the editor gives the block.
    commentImageViewBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(self);
        make.height().equalTo(pictureHeight());
    });
    commentTextView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(commentImageViewBtn()));
        make.left().right().bottom().equalTo(self);
    });
}

bool QRVTestView::textViewShouldBeginEditing(ui::TextView& textView) {
    TextPlaceholder::beginEditing(textView, kPlaceholder);
    return true;
}

void QRVTestView::textViewDidBeginEditing(ui::TextView& textView) {
    textView.setTextColor(Style::darkText);
    if (returnSelectCellBlock_) {
        // Tells the editor which block is being edited; nothing happens when no callback is set.
        returnSelectCellBlock_(cell_row_);
    }
}

bool QRVTestView::shouldChangeTextInRange(ui::TextView& textView, ui::TextRange,
                                          const std::string& replacementText) {
    // Only a replacement that is exactly one newline ends editing. Pasted text such as "a\nb"
    // passes and inserts its line break.
    if (replacementText == "\n") {
        textView.resignFirstResponder();
        return false;
    }
    return true;
}

void QRVTestView::textViewDidChange(ui::TextView& textView) {
    // Scrolling is off, so the height the text needs at the current width is its full height. If
    // it needs 24 points more than textAreaHeight(), the callback gets 24; shorter text gives 0.
    const double contentHeight = textView.sizeThatFits(textView.bounds().size).height;
    const double overflow = std::max(contentHeight - textAreaHeight(), 0.0);
    if (returnCellHightBlock_) {
        returnCellHightBlock_(overflow);
    }
}

bool QRVTestView::textViewShouldEndEditing(ui::TextView& textView) {
    TextPlaceholder::endEditing(textView, kPlaceholder);
    return true;
}

void QRVTestView::textViewDidEndEditing(ui::TextView& textView) {
    textView.setTextColor(Style::secondaryText);
    if (returnCellTextBlock_) {
        // Text equal to the placeholder reports nothing, even when the user typed those exact
        // words.
        returnCellTextBlock_(textView.text() == kPlaceholder
                                 ? std::nullopt
                                 : std::optional<std::string>(textView.text()));
    }
}
