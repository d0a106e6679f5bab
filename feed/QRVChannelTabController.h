#pragma once

#include "platform/ui/scroll/ScrollView.h"
#include "shell/BaseController.h"
#include "shell/widgets/FourBtnToolBarViewTabScrollDelegate.h"
#include "shell/widgets/QRVFourBtnToolBarView.h"
#include "shell/widgets/TableDataSource.h"
#include "shell/widgets/TableDelegate.h"

#include <memory>
#include <string>
#include <vector>

// A tab's root screen whose page, one vertical scroll view, holds a four-channel bar of twenty
// placeholder rows a channel. A list scrolled downwards slides the page to its end, one scrolled
// upwards back to its top; one last offset serves all four lists. The logo and the search button
// show on the navigation bar while the screen does; the search button opens the search screen.
class QRVChannelTabController : public BaseController,
                                public TableDataSource,
                                public TableDelegate,
                                public FourBtnToolBarViewTabScrollDelegate {
public:
    // The bar with count 4 under the screen's status, navigation and tab bars, reporting here.
    std::shared_ptr<QRVFourBtnToolBarView> btnView();
    // Four channels of twenty row texts.
    const std::vector<std::vector<std::string>>& dataSource() const { return dataSource_; }
    bool isScrollDown() const { return isScrollDown_; }
    double lastOffsetY() const { return lastOffsetY_; }
    // The page's end offset, never below 0.
    double contentY() const { return contentY_; }

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    // A new plain row showing the channel's text, never reused.
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    // 40 pt.
    std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) override;
    void tableViewScroll(ui::Point offset) override;

    // The page the lists hand their scrolling to.
    virtual std::shared_ptr<ui::ScrollView> pageScrollView() = 0;

protected:
    // listName names the screen in the row texts.
    explicit QRVChannelTabController(std::string listName);

    // A page for pageScrollView: grey 238, its scrolling heard here.
    std::shared_ptr<ui::ScrollView> makePage();

    // The search image on the right button, the other two hidden.
    void loadRightOrLeftView();
    // Shows or hides the logo and the right button row.
    void setBarButtonsHidden(bool hidden);
    void initDataSource();
    void pushSearch();

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::string listName_;
    std::shared_ptr<QRVFourBtnToolBarView> btnView_;
    std::vector<std::vector<std::string>> dataSource_;
    bool isScrollDown_ = false;
    double lastOffsetY_ = 0;
    double contentY_ = 0;
};
