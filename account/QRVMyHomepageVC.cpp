/*
 * Backs the 我的主页 screen: a table of QRVSayCell rows, built on first use, with this controller as
 * data source, delegate and cell delegate. Rows size themselves from their content, and each row
 * hides its likes view when it is handed out.
 */
#include "account/QRVMyHomepageVC.h"

#include "feed/QRVSayCell.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

constexpr const char* kReuseIdentifier = "homepage";
constexpr int kRows = 10;

} // namespace

std::shared_ptr<ui::TableView> QRVMyHomepageVC::homePageTab() {
    if (!homePageTab_) {
        homePageTab_ = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
        homePageTab_->setBackgroundColor(Style::pageBackground);
        // cellForRowAtIndexPath dequeues under this identifier and casts to QRVSayCell without a
        // check, so both places must name the same class.
        homePageTab_->registerClass(kReuseIdentifier, [](const std::string& identifier) {
            return QRVSayCell::initWithStyle(ui::TableViewCellStyle::Default, identifier);
        });
        homePageTab_->setDataSource(weakSelf<QRVMyHomepageVC>());
        homePageTab_->setDelegate(weakSelf<QRVMyHomepageVC>());
        // The automatic row height gives each row its content's height; the large estimate serves
        // only as a starting guess.
        homePageTab_->setEstimatedRowHeight(sp(1000));
        homePageTab_->setRowHeight(ui::TableView::automaticDimension);
        homePageTab_->setShowsVerticalScrollIndicator(false);
        homePageTab_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
    return homePageTab_;
}

void QRVMyHomepageVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("我的主页");
    mainView()->addSubview(homePageTab());
    // Constraints are made after the table has been added to the main view they refer to.
    layoutConstraints();
}

void QRVMyHomepageVC::layoutConstraints() {
    homePageTab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(mainView());
        make.bottom().equalTo(mainView()).offset(sp(10));
    });
}

int QRVMyHomepageVC::numberOfRowsInSection(ui::TableView& /*tableView*/, int /*section*/) {
    return kRows;
}

std::shared_ptr<ui::TableViewCell> QRVMyHomepageVC::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          ui::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<QRVSayCell>(
        tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier, indexPath));
    cell->setDelegate(weakSelf<QRVMyHomepageVC>());
    // Hidden on every row handed out, reused rows included.
    cell->likesView()->setHidden(true);
    return cell;
}

void QRVMyHomepageVC::clickSayCellWithId(const std::shared_ptr<QRVSayModel>& /*model*/) {}
