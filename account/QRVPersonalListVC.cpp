/*
 * Builds a list screen whose scroll view holds one four-button bar, labels the bar's buttons from
 * the given channels and serves as data source and delegate for the bar's tables. Each table has
 * one section of 20 cells with the delete button shown. The scroll view and the bar are built
 * lazily on first use, so viewDidLoad, layoutConstraints and the scroll callback all share the
 * same two instances. Each reported table offset is compared with the last one to move the page
 * either to its end or back to its top.
 */
#include "account/QRVPersonalListVC.h"

#include "account/QRVBlackListCell.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Image.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/QRVNavRightBtnView.h"

namespace {

// The same identifier is used both to dequeue and to create cells, so created cells come back from
// the table's reuse queue.
constexpr const char* kReuseIdentifier = "myFriends";

} // namespace

QRVPersonalListVC::QRVPersonalListVC(std::string title, Channels channels)
    : titleStr_(std::move(title)), channels_(std::move(channels)) {}

QRVPersonalListVC::Channels QRVPersonalListVC::postChannels() {
    return {{{"头条文章", "tab_homepage_2"},
             {"发现秘密", "tab_find_2"},
             {"商品服务", "tab_find_4"},
             {"店铺和去处", "tab_find_3"}}};
}

std::shared_ptr<ui::ScrollView> QRVPersonalListVC::homeSc() {
    if (!homeSc_) {
        homeSc_ = std::make_shared<ui::ScrollView>();
        homeSc_->setBackgroundColor(Style::pageBackground);
    }
    return homeSc_;
}

std::shared_ptr<QRVFourBtnToolBarView> QRVPersonalListVC::btnView() {
    if (!btnView_) {
        // The bar is told the height above it: the status bar plus the navigation bar when a
        // navigation controller is present, else the status bar alone.
        double navTabHeight = ui::NavigationBar::kStatusBarHeight;
        if (auto nav = navigationController()) {
            navTabHeight += nav->navigationBar()->frame().height();
        }
        btnView_ = QRVFourBtnToolBarView::initWithCount(4, navTabHeight);
        const std::array buttons{btnView_->firstBtn(), btnView_->secondBtn(), btnView_->thirdBtn(),
                                 btnView_->fourthBtn()};
        // Button i takes channel i, so the order of channels_ is the order of the four buttons.
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i]->setTypeLabText(channels_[i].text, channels_[i].icoStr);
        }
        btnView_->setDelegate(weakSelf<QRVPersonalListVC>());
        btnView_->setTabDelegate(weakSelf<QRVPersonalListVC>());
        btnView_->setTabDataSource(weakSelf<QRVPersonalListVC>());
    }
    return btnView_;
}

void QRVPersonalListVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle(titleStr_);
    mainView()->setBackgroundColor(Style::orange);
    mainView()->addSubview(homeSc());
    homeSc()->addSubview(btnView());
    layoutConstraints();
}

void QRVPersonalListVC::layoutConstraints() {
    homeSc()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(mainView()); });
    // The bar spans the scroll view from top to bottom but takes the main view's width, not the
    // scroll view's.
    btnView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(homeSc());
        make.left().equalTo(mainView());
        make.width().equalTo(mainView());
        make.bottom().equalTo(homeSc());
    });
}

void QRVPersonalListVC::viewWillAppear(bool animated) {
    XQNavController::viewWillAppear(animated);
    // On each appearance the right button row is shown with only its right button, given the
    // increase image; viewWillDisappear hides the row again.
    auto row = rightBtnView();
    row->setHidden(false);
    row->middleBtn()->setHidden(true);
    row->leftBtn()->setHidden(true);
    row->rightBtn()->setBackgroundImage(ui::Image::named("button_top_increase"),
                                        ui::ControlStateNormal);
}

void QRVPersonalListVC::viewWillDisappear(bool animated) {
    XQNavController::viewWillDisappear(animated);
    rightBtnView()->setHidden(true);
}

void QRVPersonalListVC::tableViewScroll(foundation::Point offset) {
    // Example: offsets 100 then 140 mark a downward scroll, so with a content height of 900 and a
    // bounds height of 700 the page animates to offset 200. A next offset of 120 marks an upward
    // scroll and sends the page back to 0. An equal offset counts as upward.
    isScrollDown_ = lastOffsetY_ < offset.y;
    lastOffsetY_ = offset.y;
    contentY_ = homeSc()->contentSize().height - homeSc()->bounds().height();
    homeSc()->setContentOffset({0, isScrollDown_ ? contentY_ : 0}, true);
}

int QRVPersonalListVC::numberOfSectionsInTableView(ui::TableView& /*tableView*/) {
    return 1;
}

int QRVPersonalListVC::numberOfRowsInSection(ui::TableView& /*tableView*/, int /*section*/) {
    return 20;
}

std::shared_ptr<ui::TableViewCell>
QRVPersonalListVC::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath /*indexPath*/) {
    auto cell = std::dynamic_pointer_cast<QRVBlackListCell>(
        tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) {
        cell = QRVBlackListCell::initWithStyle(ui::TableViewCellStyle::Default, kReuseIdentifier);
    }
    // A reused cell may carry another state, so the delegate and both buttons are set on every
    // call.
    cell->setDelegate(weakSelf<QRVPersonalListVC>());
    cell->followBtn()->setHidden(true);
    cell->deleteBtn()->setHidden(false);
    return cell;
}

std::optional<double> QRVPersonalListVC::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                                 ui::IndexPath /*indexPath*/) {
    return sp(78);
}

void QRVPersonalListVC::clickBusinessWithId(const std::shared_ptr<QRVBusinessModel>& /*model*/) {}
