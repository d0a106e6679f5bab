/*
 * A test delegate that appends, in order, each post a say-post view reports and the tag of each
 * like button it reports, for the tests to inspect and clear between taps.
 */
#pragma once

#include "feed/QRVSayModel.h"
#include "feed/SayCellClickDelegate.h"

#include <memory>
#include <vector>

namespace feedtest {

// Records what a say-post view reports.
class SayReports : public SayCellClickDelegate {
public:
    void clickSayCellWithId(const std::shared_ptr<QRVSayModel>& model) override {
        posts.push_back(model);
    }
    void clickSayCellWithLikeBtn(ui::Button& likeBtn) override {
        likeTags.push_back(likeBtn.tag());
    }

    std::vector<std::shared_ptr<QRVSayModel>> posts;
    std::vector<int> likeTags;
};

} // namespace feedtest
