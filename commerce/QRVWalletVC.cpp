/*
 * Builds the wallet screen: a balance band on top, a ten-row table of wallet cells, and a bottom
 * bar whose left button pushes the withdrawal screen. Each view is made lazily by its getter on
 * first call, and later calls return the same instance. viewDidLoad puts the views into the
 * hierarchy first and then calls layoutConstraints, which relates them to each other. The
 * controller serves as the table's data source and delegate, so the row count, the cells and the
 * row heights come from the last three methods.
 */
#include "commerce/QRVWalletVC.h"

#include "commerce/BalanceBand.h"
#include "commerce/QRVWalletCell.h"
#include "commerce/QRVWithdrawalsVC.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/signals/ControlSignals.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

// Used both for registering the cell class and for dequeuing, so the two must match or dequeuing
// finds nothing registered.
const char* const kCellId = "wallet";

} // namespace

// The band comes from BalanceBand, so this screen and the withdrawal screen share the same look.
std::shared_ptr<ui::View> QRVWalletVC::priceView() {
    if (!priceView_) {
        priceView_ = BalanceBand::band();
    }
    return priceView_;
}

std::shared_ptr<ui::Label> QRVWalletVC::priceLab() {
    if (!priceLab_) {
        priceLab_ = BalanceBand::balanceLabel();
    }
    return priceLab_;
}

std::shared_ptr<ui::TableView> QRVWalletVC::myTab() {
    if (!myTab_) {
        myTab_ = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
        myTab_->setBackgroundColor(Style::pageBackground);
        myTab_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        myTab_->setShowsVerticalScrollIndicator(false);
        // The table asks this controller for its rows and heights through numberOfRowsInSection,
        // cellForRowAtIndexPath and heightForRowAtIndexPath.
        myTab_->setDataSource(sharedSelf<QRVWalletVC>());
        myTab_->setDelegate(sharedSelf<QRVWalletVC>());
        // Lets the table build a QRVWalletCell itself when it has no reusable cell for kCellId.
        myTab_->registerClass(kCellId, [](const std::string& identifier) {
            return QRVWalletCell::initWithStyle(ui::TableViewCellStyle::Default, identifier);
        });
    }
    return myTab_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVWalletVC::bottomBarView() {
    if (!bottomBarView_) {
        bottomBarView_ = QRVPayOrTabbarView::create();
        // Only the two buttons show; the bar's left label is hidden.
        bottomBarView_->leftLab()->setHidden(true);
        bottomBarView_->leftBtn()->setTitle("提现", ui::ControlStateNormal);
        bottomBarView_->rightBtn()->setTitle("充值", ui::ControlStateNormal);
        reactive::controlEvents(bottomBarView_->leftBtn(), ui::ControlEventTouchUpInside)
            .subscribe([weak = weakSelf<QRVWalletVC>()](const std::shared_ptr<ui::Control>&) {
                auto self = weak.lock();
                // If the controller is gone, or it is not inside a navigation controller, a tap
                // does nothing.
                if (auto nav = self ? self->navigationController() : nullptr) {
                    nav->pushViewController(std::make_shared<QRVWithdrawalsVC>(), true);
                }
            })
            .disposedBy(disposables());
    }
    return bottomBarView_;
}

void QRVWalletVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("钱包");
    mainView()->addSubview(priceView());
    // priceLab goes inside priceView before layout, because BalanceBand::placeBalance positions it
    // against the band.
    priceView()->addSubview(priceLab());
    mainView()->addSubview(myTab());
    mainView()->addSubview(bottomBarView());
    // Runs last, since every constraint refers to views added above.
    layoutConstraints();
}

void QRVWalletVC::layoutConstraints() {
    // The band spans the top of mainView at a fixed sp(113) height.
    priceView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(mainView());
        make.height().equalTo(sp(113));
    });
    BalanceBand::placeBalance(priceLab(), priceView());
    myTab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(priceView()));
        make.left().right().equalTo(mainView());
        // The table fills the space from the band's bottom to the bar's top, with its bottom edge
        // moved sp(5) relative to the bar's top.
        make.bottom().equalTo(layout::top(bottomBarView())).offset(sp(5));
    });
    bottomBarView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(mainView());
        make.height().equalTo(sp(63));
    });
}

int QRVWalletVC::numberOfRowsInSection(ui::TableView&, int) {
    // Always ten rows in the only section asked about. At sp(98) each, the content is 10 × sp(98)
    // tall.
    return 10;
}

std::shared_ptr<ui::TableViewCell> QRVWalletVC::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                      ui::IndexPath) {
    // A reused cell is returned as it is. The index path is not read, so every row gets the same
    // kind of cell with no per-row data.
    if (auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId)) {
        return cell;
    }
    // Fallback when the table has no cell to reuse; it builds the same cell type under the same
    // identifier.
    return QRVWalletCell::initWithStyle(ui::TableViewCellStyle::Default, kCellId);
}

std::optional<double> QRVWalletVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) {
    return sp(98);
}
