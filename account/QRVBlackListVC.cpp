/*
 * Backs the blacklist screen: a plain table, built on first use, with this controller as its data
 * source and delegate, pinned to every edge of the main view. Every row is a QRVBlackListCell
 * dequeued under one reuse identifier. Each row reports its taps back to this controller and is 78
 * scaled points high.
 */
#include "account/QRVBlackListVC.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

constexpr const char* kReuseIdentifier = "blacklist";

} // namespace

std::shared_ptr<ui::TableView> QRVBlackListVC::mytab() {
    if (!mytab_) {
        mytab_ = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
        mytab_->setBackgroundColor(Style::pageBackground);
        // cellForRowAtIndexPath dequeues under this same identifier and casts the result to
        // QRVBlackListCell without a check, so the registration and the cast must name the same
        // cell class.
        mytab_->registerClass(kReuseIdentifier, [](const std::string& identifier) {
            return QRVBlackListCell::initWithStyle(ui::TableViewCellStyle::Default, identifier);
        });
        mytab_->setDataSource(weakSelf<QRVBlackListVC>());
        mytab_->setDelegate(weakSelf<QRVBlackListVC>());
        mytab_->setShowsVerticalScrollIndicator(false);
        mytab_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
    return mytab_;
}

void QRVBlackListVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("黑名单");
    mainView()->addSubview(mytab());
    mytab()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(mainView()); });
}

int QRVBlackListVC::numberOfRowsInSection(ui::TableView& /*tableView*/, int /*section*/) {
    return 10;
}

std::shared_ptr<ui::TableViewCell> QRVBlackListVC::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                         ui::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<QRVBlackListCell>(
        tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier, indexPath));
    // Set on every dequeue, so that reused rows also report their taps to this controller.
    cell->setDelegate(weakSelf<QRVBlackListVC>());
    return cell;
}

std::optional<double> QRVBlackListVC::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                              ui::IndexPath /*indexPath*/) {
    return sp(78);
}

void QRVBlackListVC::clickBusinessWithId(const std::shared_ptr<QRVBusinessModel>& /*model*/) {}
