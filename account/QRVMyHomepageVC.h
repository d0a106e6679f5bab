/*
 * Declares the homepage controller. It is the table's data source and delegate, and through
 * SayCellClickDelegate it also receives its say cells' reports.
 */
#pragma once

#include "feed/SayCellClickDelegate.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "shell/XQNavController.h"

#include <memory>

// "我的主页": ten self-sizing say-post rows showing their placeholder content, likes band hidden.
class QRVMyHomepageVC : public XQNavController,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public SayCellClickDelegate {
public:
    // Built on the first call and then cached. It registers the say cell and sets this controller
    // as data source and delegate.
    std::shared_ptr<ui::TableView> homePageTab();

    // Pins the table to the main view; viewDidLoad calls it after adding the table.
    void layoutConstraints() override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;

    void clickSayCellWithId(const std::shared_ptr<QRVSayModel>& model) override;
    // The rows never report their like button.
    void clickSayCellWithLikeBtn(ui::Button& /*likeBtn*/) override {}

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ui::TableView> homePageTab_;
};
