/*
 * Drives a grouped table of ten sections from a few counters rather than from data. Each section
 * has a placeholder post header, comment rows and a 10-point orange footer. The header's comment
 * and like buttons carry their section in their tag; their handlers change the counters and reload
 * the whole table, and the data-source methods read the counters back to choose row counts and
 * texts.
 */
#include "feed/QRVTestSayVC.h"

#include "feed/QRVTestSayView.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

#include <string>

namespace {

constexpr int kSections = 10;
constexpr int kRows = 3;
constexpr int kLikeRepeats = 18;
constexpr const char* kLikePhrase = "点赞啦啦~~";
constexpr const char* kComment = "评论";

std::string likeText() {
    std::string text;
    for (int i = 0; i < kLikeRepeats; ++i) {
        text += kLikePhrase;
    }
    return text;
}

} // namespace

void QRVTestSayVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("我的说说");
    // Set before the table is added, so the first load shows three rows in every section and no
    // like text.
    commentCount_ = kRows;
    selectSectionForLike_ = kNoSection;
    isLike_ = true;
    mainView()->addSubview(sayTab());
    layoutConstraints();
}

std::shared_ptr<ui::TableView> QRVTestSayVC::sayTab() {
    if (!sayTab_) {
        sayTab_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
        sayTab_->setBackgroundColor(Style::pageBackground);
        sayTab_->setDataSource(weakSelf<QRVTestSayVC>());
        sayTab_->setDelegate(weakSelf<QRVTestSayVC>());
        // Rows and headers size themselves from their constraints, and these estimates are used
        // until each one is measured.
        sayTab_->setEstimatedRowHeight(sp(1000));
        sayTab_->setEstimatedSectionHeaderHeight(sp(1000));
        sayTab_->setSectionFooterHeight(sp(10));
        sayTab_->setRowHeight(ui::TableView::automaticDimension);
        sayTab_->setSectionHeaderHeight(ui::TableView::automaticDimension);
        sayTab_->setShowsVerticalScrollIndicator(false);
        sayTab_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
    return sayTab_;
}

void QRVTestSayVC::layoutConstraints() {
    sayTab()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(mainView()); });
}

int QRVTestSayVC::numberOfSectionsInTableView(ui::TableView&) {
    return kSections;
}

int QRVTestSayVC::numberOfRowsInSection(ui::TableView&, int section) {
    // commentCount is one shared counter, but it applies only to selectSection; every other
    // section keeps three rows. From the start, a comment tap in section 4 gives section 4 four
    // rows and section 0 three.
    return section == selectSection_ ? commentCount_ : kRows;
}

std::shared_ptr<ui::TableViewCell> QRVTestSayVC::cellForRowAtIndexPath(ui::TableView&,
                                                                       ui::IndexPath indexPath) {
    // A new cell is made for each row, with unlimited lines so the long like text wraps.
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
    cell->textLabel()->setNumberOfLines(0);
    // Only the first row of the liked section shows the like text.
    const bool liked = indexPath.section == selectSectionForLike_ && indexPath.row == 0;
    cell->textLabel()->setText(liked ? likeText() : kComment);
    return cell;
}

std::shared_ptr<ui::View> QRVTestSayVC::viewForHeaderInSection(ui::TableView&, int section) {
    auto header = QRVTestSayView::initWithReuseIdentifier();
    // The tags tell commentClick and likeClick which section was tapped.
    header->commentBtn()->setTag(section);
    header->likeBtn()->setTag(section);
    header->commentBtn()->addTarget(this, &QRVTestSayVC::commentClick,
                                    ui::ControlEventTouchUpInside);
    header->likeBtn()->addTarget(this, &QRVTestSayVC::likeClick, ui::ControlEventTouchUpInside);
    return header;
}

std::shared_ptr<ui::View> QRVTestSayVC::viewForFooterInSection(ui::TableView&, int) {
    // As high as the table's section footers.
    auto footer = std::make_shared<ui::View>();
    footer->setBackgroundColor(Style::orange);
    return footer;
}

void QRVTestSayVC::clickSayCellWithId(const std::shared_ptr<QRVSayModel>&) {}

void QRVTestSayVC::clickSayCellWithLikeBtn(ui::Button&) {}

void QRVTestSayVC::commentClick(ui::Button& sender) {
    ++commentCount_;
    selectSection_ = sender.tag();
    sayTab()->reloadData();
}

void QRVTestSayVC::likeClick(ui::Button& sender) {
    // Like taps alternate whatever section they come from. The first likes the tapped section and
    // adds one to commentCount; the next clears the like and takes one away.
    if (isLike_) {
        ++commentCount_;
        selectSectionForLike_ = sender.tag();
    } else {
        --commentCount_;
        selectSectionForLike_ = kNoSection;
    }
    isLike_ = !isLike_;
    sayTab()->reloadData();
}
