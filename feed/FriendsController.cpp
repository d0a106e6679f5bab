/*
 * Shows the friends-circle table: viewDidLoad adds the table of a SayFeed made on first use, and
 * layoutConstraints lays that table out in mainView.
 */
#include "feed/FriendsController.h"

std::shared_ptr<SayFeed> FriendsController::sayFeed() {
    if (!sayFeed_) {
        sayFeed_ = std::make_shared<SayFeed>();
    }
    return sayFeed_;
}

void FriendsController::viewDidLoad() {
    BaseController::viewDidLoad();
    setTitle("朋友圈");
    mainView()->addSubview(sayTab());
    layoutConstraints();
}

void FriendsController::layoutConstraints() {
    sayFeed()->layoutTableIn(mainView());
}
