#pragma once

#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "shell/XQNavController.h"
#include "shell/widgets/BusinessClickDelegate.h"

#include <memory>
#include <string>

// The sold or the bought orders, titled by the opener: ten order cards, each opening the order
// details.
class QRVBusinessVC : public XQNavController,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate,
                      public BusinessClickDelegate {
public:
    std::shared_ptr<ui::TableView> myTab();
    void setMyTab(std::shared_ptr<ui::TableView> table) { myTab_ = std::move(table); }
    const std::string& titleStr() const { return titleStr_; }
    // Set before the screen shows: its title.
    void setTitleStr(std::string title) { titleStr_ = std::move(title); }

    void layoutConstraints() override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) override;
    // Pushes new order details; the row's item is not passed on.
    void clickBusinessWithId(const std::shared_ptr<QRVBusinessModel>& model) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ui::TableView> myTab_;
    std::string titleStr_;
};
