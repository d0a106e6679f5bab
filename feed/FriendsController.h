#pragma once

#include "feed/QRVSayModel.h"
#include "feed/SayFeed.h"
#include "platform/ui/scroll/TableView.h"
#include "shell/BaseController.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The Friends-circle tab, "朋友圈": ten say posts, one table section each, whose like buttons
// toggle the post between liked (with the likers row under it) and not liked, for the whole run.
class FriendsController : public BaseController {
public:
    // The posts, their like states and the table that shows them.
    std::shared_ptr<SayFeed> sayFeed();
    std::shared_ptr<ui::TableView> sayTab() { return sayFeed()->sayTab(); }
    const std::vector<std::string>& arr() { return sayFeed()->arr(); }
    const std::vector<nlohmann::ordered_json>& selectSectionForLikeArr() {
        return sayFeed()->selectSectionForLikeArr();
    }
    void setSelectSectionForLikeArr(std::vector<nlohmann::ordered_json> states) {
        sayFeed()->setSelectSectionForLikeArr(std::move(states));
    }
    const std::vector<std::shared_ptr<QRVSayModel>>& sectionHeadModelArr() {
        return sayFeed()->sectionHeadModelArr();
    }
    void setSectionHeadModelArr(std::vector<std::shared_ptr<QRVSayModel>> posts) {
        sayFeed()->setSectionHeadModelArr(std::move(posts));
    }

    void layoutConstraints() override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<SayFeed> sayFeed_;
};
