/*
 * Declares the list screen that labels a four-button bar from a four-channel array and feeds its
 * tables. It also holds the lazily built views and the scroll state that tableViewScroll keeps
 * between calls. Subclasses choose the title and the channels through the protected constructor.
 */
#pragma once

#include "platform/ui/scroll/ScrollView.h"
#include "shell/XQNavController.h"
#include "shell/widgets/BusinessClickDelegate.h"
#include "shell/widgets/FourBtnToolBarViewTabScrollDelegate.h"
#include "shell/widgets/QRVFourBtnToolBarView.h"
#include "shell/widgets/TableDataSource.h"
#include "shell/widgets/TableDelegate.h"

#include <array>
#include <memory>
#include <string>

// A personal list of the Mine tab: the four-channel bar relabelled, each channel 20 placeholder
// rows; a list scrolled down slides the page to its end, one scrolled up back to its top.
class QRVPersonalListVC : public XQNavController,
                          public FourBtnToolBarViewTabScrollDelegate,
                          public TableDataSource,
                          public TableDelegate,
                          public BusinessClickDelegate {
public:
    // One button's label text and the image name passed with it.
    struct Channel {
        std::string text;
        std::string icoStr;
    };
    using Channels = std::array<Channel, 4>;
    // The channels of the post lists: articles, secrets, goods and stores.
    static Channels postChannels();

    const std::string& titleStr() const { return titleStr_; }
    double contentY() const { return contentY_; }
    std::shared_ptr<ui::ScrollView> homeSc();
    std::shared_ptr<QRVFourBtnToolBarView> btnView();
    bool isScrollDown() const { return isScrollDown_; }
    double lastOffsetY() const { return lastOffsetY_; }

    void layoutConstraints() override;
    void tableViewScroll(foundation::Point offset) override;
    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) override;
    void clickBusinessWithId(const std::shared_ptr<QRVBusinessModel>& model) override;

protected:
    // Only subclasses construct it; the channel array must hold the four buttons' labels in button
    // order.
    QRVPersonalListVC(std::string title, Channels channels);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::string titleStr_;
    Channels channels_;
    // The page's end offset, content height minus bounds height, recomputed on each scroll
    // callback.
    double contentY_ = 0;
    std::shared_ptr<ui::ScrollView> homeSc_;
    std::shared_ptr<QRVFourBtnToolBarView> btnView_;
    // Whether the latest offset was larger than the one before it.
    bool isScrollDown_ = false;
    // The offset from the previous scroll callback; it starts at 0, so a first positive offset
    // counts as downward.
    double lastOffsetY_ = 0;
};
