/*
 * Lists order cards in a plain table that fills the screen below a 6 sp margin. The controller is
 * the table's data source and delegate, and also each cell's delegate. A card tap therefore comes
 * back to clickBusinessWithId, which pushes an order details screen.
 */
#include "commerce/QRVBusinessVC.h"

#include "commerce/QRVBusinessCell.h"
#include "commerce/QRVOrdersDeatilsVC.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

const char* const kCellId = "business";

} // namespace

std::shared_ptr<ui::TableView> QRVBusinessVC::myTab() {
    if (!myTab_) {
        myTab_ = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
        myTab_->setBackgroundColor(Style::pageBackground);
        // The registered factory lets dequeue build cards for this identifier.
        myTab_->registerClass(kCellId, [](const std::string& identifier) {
            return QRVBusinessCell::initWithStyle(ui::TableViewCellStyle::Default, identifier);
        });
        myTab_->setDataSource(sharedSelf<QRVBusinessVC>());
        myTab_->setDelegate(sharedSelf<QRVBusinessVC>());
        myTab_->setShowsVerticalScrollIndicator(false);
        myTab_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
    return myTab_;
}

void QRVBusinessVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    // The title is read only here, so setting titleStr after the view loads does not change it.
    setTitle(titleStr_);
    mainView()->addSubview(myTab());
    layoutConstraints();
}

void QRVBusinessVC::layoutConstraints() {
    myTab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.edges().equalTo(mainView()).insets({sp(6), 0, 0, 0});
    });
}

int QRVBusinessVC::numberOfRowsInSection(ui::TableView&, int) {
    // The count is fixed. The section and the index path are ignored, so all ten rows show the
    // same placeholder card.
    return 10;
}

std::shared_ptr<ui::TableViewCell> QRVBusinessVC::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                        ui::IndexPath) {
    auto cell = std::dynamic_pointer_cast<QRVBusinessCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellId));
    // If the dequeue returns nothing, or a cell of another class, the cast gives null and a fresh
    // card is built.
    if (!cell) {
        cell = QRVBusinessCell::initWithStyle(ui::TableViewCellStyle::Default, kCellId);
    }
    // Set on every call, so reused cells report to this controller too.
    cell->setDelegate(sharedSelf<QRVBusinessVC>());
    return cell;
}

std::optional<double> QRVBusinessVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) {
    return sp(232);
}

void QRVBusinessVC::clickBusinessWithId(const std::shared_ptr<QRVBusinessModel>&) {
    // Without a navigation controller the tap does nothing.
    if (auto nav = navigationController()) {
        nav->pushViewController(std::make_shared<QRVOrdersDeatilsVC>(), true);
    }
}
