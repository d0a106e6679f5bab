/*
 * Fills and drives a tab screen's four-channel list bar. btnView builds the bar on first use from
 * the bar heights at that moment and points its three delegate slots at this controller. The bar's
 * lists then ask here for rows and cells, and each list's tag indexes dataSource_ to pick its
 * channel. initDataSource must run before the lists load, or every list reports zero rows.
 * Scrolling any list calls tableViewScroll, which snaps the subclass's page to its top or to its
 * end.
 */
#include "feed/QRVChannelTabController.h"

#include "feed/QRVSearchVC.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "shell/Style.h"
#include "shell/widgets/QRVNavRightBtnView.h"

#include <algorithm>

namespace {

constexpr int kChannels = 4;
constexpr int kRows = 20;
constexpr double kRowHeight = 40;

} // namespace

QRVChannelTabController::QRVChannelTabController(std::string listName)
    : listName_(std::move(listName)) {}

std::shared_ptr<QRVFourBtnToolBarView> QRVChannelTabController::btnView() {
    if (!btnView_) {
        auto tabs = tabBarController();
        // The height is worked out only once, so later changes to the bars do not reach the bar.
        // For example, a 44 pt navigation bar, a 49 pt tab bar and a 20 pt status bar give 113;
        // with no tab bar controller the tab term is 0.
        double navTabHeight = navigationBarHeight() +
                              (tabs ? tabs->tabBar()->frame().height() : 0) +
                              ui::NavigationBar::kStatusBarHeight;
        btnView_ = QRVFourBtnToolBarView::initWithCount(kChannels, navTabHeight);
        // The one controller serves as the bar's click delegate, its tab delegate and its tab data
        // source.
        auto self = sharedSelf<QRVChannelTabController>();
        btnView_->setDelegate(self);
        btnView_->setTabDelegate(self);
        btnView_->setTabDataSource(self);
    }
    return btnView_;
}

std::shared_ptr<ui::ScrollView> QRVChannelTabController::makePage() {
    auto page = std::make_shared<ui::ScrollView>();
    page->setBackgroundColor(Style::pageBackground);
    page->setDelegate(
        std::static_pointer_cast<TableDelegate>(sharedSelf<QRVChannelTabController>()));
    return page;
}

void QRVChannelTabController::loadRightOrLeftView() {
    auto row = rightBtnView();
    row->middleBtn()->setHidden(true);
    row->leftBtn()->setHidden(true);
    row->rightBtn()->setBackgroundImage(ui::Image::named("button_top_search"),
                                        ui::ControlStateNormal);
    row->rightBtn()->addTarget(this, &QRVChannelTabController::pushSearch,
                               ui::ControlEventTouchUpInside);
}

void QRVChannelTabController::initDataSource() {
    // Clearing first means a second call rebuilds the four channels instead of appending four
    // more.
    dataSource_.clear();
    for (int channel = 1; channel <= kChannels; ++channel) {
        std::vector<std::string> rows;
        for (int row = 1; row <= kRows; ++row) {
            // The texts count channels and rows from 1, while lookups use the 0-based tag and row,
            // so tag 0, row 0 shows channel 1, row 1.
            rows.push_back("我是" + listName_ + "第" + std::to_string(channel) + "个TableView的第" +
                           std::to_string(row) + "条数据。");
        }
        dataSource_.push_back(std::move(rows));
    }
}

void QRVChannelTabController::pushSearch() {
    push(std::make_shared<QRVSearchVC>());
}

int QRVChannelTabController::numberOfRowsInSection(ui::TableView& tableView, int) {
    // A tag outside 0 to 3 gives zero rows instead of an out-of-range read. A negative tag
    // converts to a huge size_t and is caught by the same test.
    auto channel = static_cast<std::size_t>(tableView.tag());
    return channel < dataSource_.size() ? static_cast<int>(dataSource_[channel].size()) : 0;
}

std::shared_ptr<ui::TableViewCell>
QRVChannelTabController::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    // at() throws on a tag or row out of range; numberOfRowsInSection keeps rows inside the
    // channel's twenty.
    cell->textLabel()->setText(dataSource_.at(static_cast<std::size_t>(tableView.tag()))
                                   .at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

std::optional<double> QRVChannelTabController::heightForRowAtIndexPath(ui::TableView&,
                                                                       ui::IndexPath) {
    return kRowHeight;
}

void QRVChannelTabController::tableViewScroll(ui::Point offset) {
    // All four lists share lastOffsetY_, so direction is measured against whichever list scrolled
    // last. For example, a last offset of 120 and a new one of 150 reads as down, and an equal
    // offset reads as up.
    isScrollDown_ = lastOffsetY_ < offset.y;
    lastOffsetY_ = offset.y;
    auto page = pageScrollView();
    // The end offset is the content height minus the visible height, floored at 0. Content 900 and
    // bounds 600 give 300; content 500 gives 0, so the page cannot move.
    contentY_ = std::max(0.0, page->contentSize().height - page->bounds().height());
    page->setContentOffset({0, isScrollDown_ ? contentY_ : 0}, true);
}

void QRVChannelTabController::setBarButtonsHidden(bool hidden) {
    baseLeftBtn()->setHidden(hidden);
    rightBtnView()->setHidden(hidden);
}

// The base runs first, then the logo and the right button row show; viewWillDisappear hides them
// again.
void QRVChannelTabController::viewWillAppear(bool animated) {
    BaseController::viewWillAppear(animated);
    setBarButtonsHidden(false);
}

void QRVChannelTabController::viewWillDisappear(bool animated) {
    BaseController::viewWillDisappear(animated);
    setBarButtonsHidden(true);
}
