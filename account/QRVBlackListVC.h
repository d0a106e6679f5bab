/*
 * Declares the blacklist controller. It is the table's data source and delegate, and through
 * BusinessClickDelegate it also receives the taps reported by its rows.
 */
#pragma once

#include "account/QRVBlackListCell.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "shell/XQNavController.h"
#include "shell/widgets/BusinessClickDelegate.h"

#include <memory>

// The blacklist, "黑名单": ten placeholder rows, each with its "解除" button.
class QRVBlackListVC : public XQNavController,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public BusinessClickDelegate {
public:
    // Built on the first call and then cached. The table registers the row cell and takes this
    // controller as both its data source and its delegate.
    std::shared_ptr<ui::TableView> mytab();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) override;
    // Receives the tap report that each row cell sends.
    void clickBusinessWithId(const std::shared_ptr<QRVBusinessModel>& model) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ui::TableView> mytab_;
};
