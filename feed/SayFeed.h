#pragma once

#include "feed/QRVSayModel.h"
#include "feed/QRVTestSayView.h"
#include "feed/SayCellClickDelegate.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The sample feed of ten say posts with their like states, as the table of a screen shows it:
// one section per post, the post as its header, a grey line, the likers row while liked and a
// grey gap. It answers the table and the posts' headers; a like tap toggles the post. The states
// last as long as the feed.
class SayFeed : public ui::TableViewDataSource,
                public ui::TableViewDelegate,
                public SayCellClickDelegate,
                public std::enable_shared_from_this<SayFeed> {
public:
    // Ten posts, none liked, and the five likers.
    SayFeed();

    // The grouped table that shows the feed, answered by this feed.
    std::shared_ptr<ui::TableView> sayTab();
    // Pins the table's top and bottom to the container's, the screen's width wide at its left.
    void layoutTableIn(const std::shared_ptr<ui::View>& container);
    // The likers shown under a liked post.
    const std::vector<std::string>& arr() const { return arr_; }
    // Per section: "rows" (1, or 2 while liked), "sectionNum" and "likeStr", the like image.
    const std::vector<nlohmann::ordered_json>& selectSectionForLikeArr() const {
        return selectSectionForLikeArr_;
    }
    void setSelectSectionForLikeArr(std::vector<nlohmann::ordered_json> states) {
        selectSectionForLikeArr_ = std::move(states);
    }
    const std::vector<std::shared_ptr<QRVSayModel>>& sectionHeadModelArr() const {
        return sectionHeadModelArr_;
    }
    void setSectionHeadModelArr(std::vector<std::shared_ptr<QRVSayModel>> posts) {
        sectionHeadModelArr_ = std::move(posts);
    }

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) override;
    std::optional<double> heightForHeaderInSection(ui::TableView& tableView, int section) override;
    std::optional<double> heightForFooterInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView,
                                                     int section) override;
    std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView,
                                                     int section) override;

    void clickSayCellWithId(const std::shared_ptr<QRVSayModel>& model) override;
    // Toggles the like state of the button's section and shows the table again.
    void clickSayCellWithLikeBtn(ui::Button& likeBtn) override;

private:
    void initDataDic();
    // Watches the header's comment button once, however often the header is handed out.
    void observeCommentBtn(const std::shared_ptr<QRVTestSayView>& header);

    std::shared_ptr<ui::TableView> sayTab_;
    std::vector<std::string> arr_;
    std::vector<nlohmann::ordered_json> selectSectionForLikeArr_;
    std::vector<std::shared_ptr<QRVSayModel>> sectionHeadModelArr_;
    std::vector<std::weak_ptr<QRVTestSayView>> observedHeaders_;
};
