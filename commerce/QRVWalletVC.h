/*
 * Declares the wallet controller as its own table data source and delegate. Each view has a lazy
 * getter paired with a setter. Because a setter only replaces the stored pointer, it has to run
 * before viewDidLoad for the new view to be the one added and laid out.
 */
#pragma once

#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/views/Label.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVPayOrTabbarView.h"

#include <memory>

// The wallet, "钱包": the balance on a dark band, ten money movements, and a bar whose "提现"
// opens the withdrawal screen ("充值" does nothing).
class QRVWalletVC : public XQNavController,
                    public ui::TableViewDataSource,
                    public ui::TableViewDelegate {
public:
    // Returns the stored band, creating it on first call.
    std::shared_ptr<ui::View> priceView();
    // Replaces the stored view without adding it to the hierarchy or constraining it.
    void setPriceView(std::shared_ptr<ui::View> view) { priceView_ = std::move(view); }
    std::shared_ptr<ui::Label> priceLab();
    void setPriceLab(std::shared_ptr<ui::Label> label) { priceLab_ = std::move(label); }
    std::shared_ptr<ui::TableView> myTab();
    void setMyTab(std::shared_ptr<ui::TableView> table) { myTab_ = std::move(table); }
    std::shared_ptr<QRVPayOrTabbarView> bottomBarView();
    void setBottomBarView(std::shared_ptr<QRVPayOrTabbarView> bar) {
        bottomBarView_ = std::move(bar);
    }

    // Assumes all four views are already subviews, as viewDidLoad arranges.
    void layoutConstraints() override;

    // Returns ten whatever section is asked.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    // Every row is sp(98) tall.
    std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // Each field stays null until its getter or setter runs, and keeps its view for the
    // controller's lifetime.
    std::shared_ptr<ui::View> priceView_;
    std::shared_ptr<ui::Label> priceLab_;
    std::shared_ptr<ui::TableView> myTab_;
    std::shared_ptr<QRVPayOrTabbarView> bottomBarView_;
};
