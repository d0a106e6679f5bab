#pragma once

#include "platform/ui/views/Button.h"

#include <memory>

class QRVSayModel;

// What a say post's view reports to the screen that shows it.
class SayCellClickDelegate {
public:
    virtual ~SayCellClickDelegate() = default;

    // The post was tapped; null when the view shows no post.
    virtual void clickSayCellWithId(const std::shared_ptr<QRVSayModel>& model) = 0;
    // The post's like button was tapped; its tag says which post.
    virtual void clickSayCellWithLikeBtn(ui::Button& likeBtn) = 0;
};
