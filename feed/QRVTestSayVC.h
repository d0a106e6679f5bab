#pragma once

#include "feed/SayCellClickDelegate.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "shell/XQNavController.h"

#include <memory>

// "我的说说", a test screen of the say-post header: ten placeholder headers, each over comment
// rows that its comment and like buttons add and take away.
class QRVTestSayVC : public XQNavController,
                     public ui::TableViewDataSource,
                     public ui::TableViewDelegate,
                     public SayCellClickDelegate {
public:
    // selectSectionForLike when no section shows the like text.
    static constexpr int kNoSection = -1;

    std::shared_ptr<ui::TableView> sayTab();
    // Whether the next like tap likes (true) or takes the like back.
    bool isLike() const { return isLike_; }
    void setIsLike(bool isLike) { isLike_ = isLike; }
    // The row count of the section selectSection.
    int commentCount() const { return commentCount_; }
    // The section of the last comment tap.
    int selectSection() const { return selectSection_; }
    // The section whose first row shows the like text, or kNoSection.
    int selectSectionForLike() const { return selectSectionForLike_; }

    void layoutConstraints() override;

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView,
                                                     int section) override;
    std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView,
                                                     int section) override;

    void clickSayCellWithId(const std::shared_ptr<QRVSayModel>& model) override;
    void clickSayCellWithLikeBtn(ui::Button& likeBtn) override;

    // A header's comment button: one more row, in the button's section.
    void commentClick(ui::Button& sender);
    // A header's like button: likes the button's section, or takes the like back.
    void likeClick(ui::Button& sender);

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ui::TableView> sayTab_;
    bool isLike_ = true;
    int commentCount_ = 3;
    int selectSection_ = 0;
    int selectSectionForLike_ = kNoSection;
};
