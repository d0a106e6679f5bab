/*
 * Runs a content editor: a vertical stack of blocks in a scroll view, above a bottom bar with an
 * add button. addContentViews creates a block and wires its callbacks through weak references. It
 * appends the block to viewsArr_ and a zero to overflows_, two parallel arrays indexed by the
 * block's position. After each change, placeBlock re-pins blocks so that only the newest one fixes
 * the scroll view's bottom. A block's height is sp(294) plus the overflow it reports, and
 * resizeBlock animates changes to that height. The add button creates a block only when enough
 * photos have been kept.
 */
#include "publish/QRVTestVC.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/signals/ControlSignals.h"
#include "publish/ContentEditorParts.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

// A block's height while its text fits the resting text area.
double blockHeight() {
    return sp(294);
}

} // namespace

std::shared_ptr<ui::ScrollView> QRVTestVC::mysc() {
    if (!mysc_) {
        mysc_ = std::make_shared<ui::ScrollView>();
        mysc_->setBackgroundColor(Style::pageBackground);
    }
    return mysc_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVTestVC::bottomToolBar() {
    if (!bottomToolBar_) {
        bottomToolBar_ = ContentEditorParts::makeBar();
    }
    return bottomToolBar_;
}

std::shared_ptr<ui::Button> QRVTestVC::addImageBtn() {
    if (!addImageBtn_) {
        addImageBtn_ = ContentEditorParts::makeAddButton();
        // Each tap on the add button goes to imageBtns, which may refuse and show the alert
        // instead.
        addImageBtn_->addTarget(this, &QRVTestVC::imageBtns, ui::ControlEventTouchUpInside);
    }
    return addImageBtn_;
}

std::shared_ptr<ui::ImageView> QRVTestVC::promptImageView() {
    if (!promptImageView_) {
        promptImageView_ = ContentEditorParts::makePromptImageView();
    }
    return promptImageView_;
}

std::shared_ptr<QRVAlertView> QRVTestVC::alertViews() {
    if (!alertViews_) {
        alertViews_ = ContentEditorParts::makeAlert();
    }
    return alertViews_;
}

void QRVTestVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("填写内容");
    // Clearing both lists means a load starts with no blocks and no photos.
    viewsArr_.clear();
    choseImageArr_.clear();
    mainView()->addSubview(mysc());
    mainView()->addSubview(bottomToolBar());
    bottomToolBar()->addSubview(addImageBtn());
    bottomToolBar()->addSubview(promptImageView());
    // Layout runs before the first block is added, because placeBlock pins blocks to mysc.
    layoutConstraints();
    addContentViews();
}

void QRVTestVC::layoutConstraints() {
    ContentEditorParts::layoutBar(mainView(), bottomToolBar(), addImageBtn(), promptImageView());
    mysc()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(mainView());
        make.bottom().equalTo(layout::top(bottomToolBar()));
    });
}

void QRVTestVC::addContentViews() {
    ++priorityNum_;
    auto block = QRVTestView::create();
    // The row value is the key that setPhoto later uses to keep this block's photo in
    // choseImageArr_.
    block->setCell_row(contentViewNum_);
    auto weak = weakSelf<QRVTestVC>();
    std::weak_ptr<QRVTestView> weakBlock = block;
    // The tag callback records which block's row was reported last.
    block->returnCellTag([weak](std::int64_t row) {
        if (auto self = weak.lock()) {
            self->selectViews_ = row;
        }
    });
    block->returnCellText([](const std::optional<std::string>&) {});
    // The index is taken before push_back, so it equals the slot the new block will occupy.
    const std::size_t index = viewsArr_.size();
    // The height callback receives the amount by which the block's text exceeds the resting
    // height.
    block->returnCellHight([weak, index](double overflow) {
        if (auto self = weak.lock()) {
            self->resizeBlock(index, overflow);
        }
    });
    // The subscription is owned by the block's disposables, so it ends together with the block.
    reactive::controlEvents(block->commentImageViewBtn(), ui::ControlEventTouchUpInside)
        .subscribe([weak, weakBlock](const std::shared_ptr<ui::Control>&) {
            auto self = weak.lock();
            auto tapped = weakBlock.lock();
            if (self && tapped) {
                self->pickPhotoForBlock(tapped);
            }
        })
        .disposedBy(block->disposables());

    mysc()->addSubview(block);
    if (index > 0) {
        // The previous newest block is re-placed without its bottom pin. Otherwise two blocks
        // would both pin the scroll view's bottom.
        placeBlock(index - 1, false);
    }
    // Both arrays have to grow before placeBlock, because placeBlock reads viewsArr_[index] and
    // overflows_[index].
    viewsArr_.push_back(block);
    overflows_.push_back(0);
    lastTestView_ = block;
    placeBlock(index, true);

    // The scroll runs after kScrollDelay and is skipped if the controller is gone by then.
    foundation::dispatchAfter(kScrollDelay, [weak] {
        if (auto self = weak.lock()) {
            self->scrollToBottom();
        }
    });
}

void QRVTestVC::placeBlock(std::size_t index, bool newest) {
    auto above = index > 0 ? viewsArr_[index - 1] : nullptr;
    viewsArr_[index]->remakeConstraints([&](layout::ConstraintMaker& make) {
        if (above) {
            make.top().equalTo(layout::bottom(above));
        } else {
            make.top().equalTo(mysc());
        }
        make.left().equalTo(mysc());
        make.width().equalTo(mysc());
        // For example, an overflow of 40 gives sp(294) + 40.
        make.height().equalTo(blockHeight() + overflows_[index]);
        if (newest) {
            // Only the newest block pins the bottom, which sets the scroll view's content height.
            make.bottom().equalTo(mysc());
        }
    });
}

void QRVTestVC::scrollToBottom() {
    // Forcing layout first means contentSize already includes the new block when it is read.
    view()->layoutIfNeeded();
    auto scroll = mysc();
    // For example, a content height of 900 and a visible height of 600 give an offset of 300.
    // Content that fits gives zero or less, and then there is no scroll.
    const double overflow = scroll->contentSize().height - scroll->bounds().height();
    if (overflow > 0) {
        scroll->setContentOffset({0, overflow}, true);
    }
}

void QRVTestVC::imageBtns() {
    ++contentViewNum_;
    // With contentViewNum_ at 0 and no photo kept, the count becomes 1 and 0 <= 0 holds, so the
    // count goes back to 0 and the alert shows. With one photo kept, 1 <= 0 fails, and a block
    // with row 1 is added.
    if (static_cast<std::int64_t>(choseImageArr_.size()) <= contentViewNum_ - 1) {
        --contentViewNum_;
        alertViews()->show();
        return;
    }
    addContentViews();
}

void QRVTestVC::pickPhotoForBlock(const std::shared_ptr<QRVTestView>& block) {
    auto weak = weakSelf<QRVTestVC>();
    std::weak_ptr<QRVTestView> weakBlock = block;
    // Both the controller and the block are held weakly, so a late pick does nothing if either one
    // is gone.
    ContentEditorParts::pickPhoto(*this, [weak, weakBlock](std::shared_ptr<ui::Image> photo) {
        auto self = weak.lock();
        auto picked = weakBlock.lock();
        if (self && picked) {
            self->setPhoto(*picked, std::move(photo));
        }
    });
}

void QRVTestVC::setPhoto(QRVTestView& block, std::shared_ptr<ui::Image> photo) {
    ContentEditorParts::showPhoto(*block.commentImageViewBtn(), photo);
    ContentEditorParts::keepPhoto(choseImageArr_, block.cell_row(), std::move(photo));
}

void QRVTestVC::resizeBlock(std::size_t index, double overflow) {
    // The last reported overflow is stored even when it matches the block's current value.
    cellHights_ = overflow;
    // An unchanged overflow returns early, which skips the constraint update and the animation.
    if (overflows_[index] == overflow) {
        return;
    }
    overflows_[index] = overflow;
    // updateConstraints changes only the height, so the top pin and any bottom pin stay in place.
    viewsArr_[index]->updateConstraints(
        [&](layout::ConstraintMaker& make) { make.height().equalTo(blockHeight() + overflow); });
    auto root = view();
    // The root layout is animated over kResizeDuration, so the blocks below slide to their new
    // positions.
    ui::animate(kResizeDuration, [&] { root->layoutIfNeeded(); });
}
