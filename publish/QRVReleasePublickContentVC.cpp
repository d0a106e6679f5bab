/*
 * Runs the table content editor as the table's own data source. Per row it keeps the text in
 * texts_, the overflow in overflows_ and the picture in choseImageArr_, and the row count is
 * contentCellNum_ plus one. cellForRowAtIndexPath fills a reused cell from those arrays and
 * rewires its callbacks. The callbacks write back edits, re-measure rows, scroll to the row being
 * edited and pick pictures. addRow appends a row only when the picture count matches the new
 * count, and the keyboard methods slide the bottom bar.
 */
#include "publish/QRVReleasePublickContentVC.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/signals/ControlSignals.h"
#include "platform/ui/views/Screen.h"
#include "publish/ContentEditorParts.h"
#include "publish/QRVReleaseContentCell.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<ui::TableView> QRVReleasePublickContentVC::contentTabView() {
    if (!contentTabView_) {
        contentTabView_ = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
        contentTabView_->setBackgroundColor(Style::pageBackground);
        contentTabView_->registerClass(QRVReleaseContentCell::kReuseIdentifier,
                                       [](const std::string& identifier) {
                                           return QRVReleaseContentCell::initWithStyle(
                                               ui::TableViewCellStyle::Default, identifier);
                                       });
        contentTabView_->setDataSource(weakSelf<QRVReleasePublickContentVC>());
        contentTabView_->setEstimatedRowHeight(sp(1000));
        contentTabView_->setRowHeight(ui::TableView::automaticDimension);
        contentTabView_->setShowsVerticalScrollIndicator(false);
        contentTabView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
    return contentTabView_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVReleasePublickContentVC::bottomToolBar() {
    if (!bottomToolBar_) {
        bottomToolBar_ = ContentEditorParts::makeBar();
    }
    return bottomToolBar_;
}

std::shared_ptr<ui::Button> QRVReleasePublickContentVC::addImageBtn() {
    if (!addImageBtn_) {
        addImageBtn_ = ContentEditorParts::makeAddButton();
        // The subscription is owned by the button, which this screen owns, so the handler holds
        // the screen weakly.
        auto weak = weakSelf<QRVReleasePublickContentVC>();
        reactive::controlEvents(addImageBtn_, ui::ControlEventTouchUpInside)
            .subscribe([weak](const std::shared_ptr<ui::Control>&) {
                if (auto self = weak.lock()) {
                    self->addRow();
                }
            })
            .disposedBy(addImageBtn_->disposables());
    }
    return addImageBtn_;
}

std::shared_ptr<ui::ImageView> QRVReleasePublickContentVC::promptImageView() {
    if (!promptImageView_) {
        promptImageView_ = ContentEditorParts::makePromptImageView();
    }
    return promptImageView_;
}

std::shared_ptr<QRVAlertView> QRVReleasePublickContentVC::alertViews() {
    if (!alertViews_) {
        alertViews_ = ContentEditorParts::makeAlert();
    }
    return alertViews_;
}

void QRVReleasePublickContentVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("填写内容");
    choseImageArr_.clear();
    // One empty text and a zero overflow match the single row that a contentCellNum_ of 0 gives.
    // The arrays must hold one entry per row because rows are read with at().
    texts_.assign(1, std::nullopt);
    overflows_.assign(1, 0);
    mainView()->addSubview(contentTabView());
    mainView()->addSubview(bottomToolBar());
    bottomToolBar()->addSubview(addImageBtn());
    bottomToolBar()->addSubview(promptImageView());
    layoutConstraints();
}

void QRVReleasePublickContentVC::layoutConstraints() {
    ContentEditorParts::layoutBar(mainView(), bottomToolBar(), addImageBtn(), promptImageView());
    contentTabView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(mainView());
        make.bottom().equalTo(layout::top(bottomToolBar()));
    });
}

int QRVReleasePublickContentVC::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(contentCellNum_ + 1);
}

std::shared_ptr<ui::TableViewCell>
QRVReleasePublickContentVC::cellForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) {
    auto cell =
        std::static_pointer_cast<QRVReleaseContentCell>(tableView.dequeueReusableCellWithIdentifier(
            QRVReleaseContentCell::kReuseIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row);
    cell->setCell_row(indexPath.row);
    cell->showText(texts_.at(row), overflows_.at(row));
    if (row < choseImageArr_.size()) {
        ContentEditorParts::showPhoto(*cell->commentImageViewBtn(), choseImageArr_[row]);
    } else {
        ContentEditorParts::showPrompt(*cell->commentImageViewBtn());
    }

    auto weak = weakSelf<QRVReleasePublickContentVC>();
    // Each dequeue replaces the cell's callbacks. They hold the screen weakly and do nothing once
    // it is gone.
    cell->returnCellTag([weak](std::int64_t selected) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        self->selectCellRow_ = selected;
        // selectCellRow_ is read when the delay ends, so the latest row to begin editing wins.
        // Adding scrollToBottomWithRow's own wait, the scroll comes 0.3 + 0.4 = 0.7 seconds after
        // editing begins.
        foundation::dispatchAfter(kSelectScrollDelay, [weak] {
            if (auto later = weak.lock()) {
                later->scrollToBottomWithRow(later->selectCellRow_);
            }
        });
    });
    cell->returnCellText([weak](std::int64_t edited, const std::optional<std::string>& text) {
        if (auto self = weak.lock()) {
            self->texts_.at(static_cast<std::size_t>(edited)) = text;
        }
    });
    cell->returnCellHight([weak](std::int64_t grown, double overflow) {
        if (auto self = weak.lock()) {
            self->rowDidGrow(grown, overflow);
        }
    });
    cell->returnPickRow([weak](std::int64_t tapped) {
        if (auto self = weak.lock()) {
            self->pickPhotoForRow(tapped);
        }
    });
    return cell;
}

void QRVReleasePublickContentVC::rowDidGrow(std::int64_t row, double overflow) {
    auto& kept = overflows_.at(static_cast<std::size_t>(row));
    // An unchanged overflow returns early, so repeated height reports do not re-measure the table.
    if (kept == overflow) {
        return;
    }
    kept = overflow;
    // An update pair with no changes in it lets the table re-measure row heights with the new
    // overflow.
    contentTabView()->beginUpdates();
    contentTabView()->endUpdates();
}

void QRVReleasePublickContentVC::pickPhotoForRow(std::int64_t row) {
    auto weak = weakSelf<QRVReleasePublickContentVC>();
    ContentEditorParts::pickPhoto(*this, [weak, row](std::shared_ptr<ui::Image> photo) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        auto cell = std::static_pointer_cast<QRVReleaseContentCell>(
            self->contentTabView()->cellForRowAtIndexPath({0, static_cast<int>(row)}));
        if (cell) {
            ContentEditorParts::showPhoto(*cell->commentImageViewBtn(), photo);
        }
        // The photo is kept even when the table gave no cell for the row.
        ContentEditorParts::keepPhoto(self->choseImageArr_, row, std::move(photo));
    });
}

void QRVReleasePublickContentVC::addRow() {
    ++contentCellNum_;
    // The count goes up first and is then compared with the kept pictures. From one row (count 0)
    // with one picture, the new count 1 matches and a row is added. With no picture, 1 differs
    // from 0, so the count is restored and the alert shown.
    if (contentCellNum_ != static_cast<std::int64_t>(choseImageArr_.size())) {
        --contentCellNum_;
        alertViews()->show();
        return;
    }
    // texts_ and overflows_ grow with the count, so the new row has entries before reloadData asks
    // for it.
    texts_.emplace_back();
    overflows_.push_back(0);
    contentTabView()->reloadData();
    // The new row's index equals the new contentCellNum_, which is the last row.
    scrollToBottomWithRow(contentCellNum_);
}

void QRVReleasePublickContentVC::scrollToBottomWithRow(std::int64_t row) {
    auto weak = weakSelf<QRVReleasePublickContentVC>();
    foundation::dispatchAfter(kScrollDelay, [weak, row] {
        if (auto self = weak.lock()) {
            self->contentTabView()->scrollToRowAtIndexPath(
                {0, static_cast<int>(row)}, ui::TableViewScrollPosition::Bottom, true);
        }
    });
}

void QRVReleasePublickContentVC::keyboardDisplayWithPointY(double pointY, double duration) {
    // A pointY of zero or less leaves the bar where it is.
    if (pointY <= 0) {
        return;
    }
    // The offset is pointY minus the screen height plus sp(5): a pointY of 500 on a screen 800
    // tall gives -300 + sp(5).
    moveBar(pointY - ui::Screen::main().bounds().height() + sp(5), duration);
}

void QRVReleasePublickContentVC::keyboardDismissWithDuration(double duration) {
    moveBar(0, duration);
}

void QRVReleasePublickContentVC::moveBar(double offset, double duration) {
    bottomToolBar()->updateConstraints(
        [&](layout::ConstraintMaker& make) { make.bottom().equalTo(mainView()).offset(offset); });
    auto root = view();
    // Only the constraint changes first. Laying out the root inside the animation then moves the
    // bar, and the table's bottom pinned to it, over duration seconds.
    ui::animate(duration, [&] { root->layoutIfNeeded(); });
}
