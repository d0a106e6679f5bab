/*
 * The 我的说说 screen hands its table, data and layout to a single SayFeed, created on first use and
 * kept for the life of the screen.
 */
#include "account/QRVMySelfSayVC.h"

std::shared_ptr<SayFeed> QRVMySelfSayVC::sayFeed() {
    if (!sayFeed_) {
        sayFeed_ = std::make_shared<SayFeed>();
    }
    return sayFeed_;
}

void QRVMySelfSayVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("我的说说");
    mainView()->addSubview(sayTab());
    layoutConstraints();
}

void QRVMySelfSayVC::layoutConstraints() {
    sayFeed()->layoutTableIn(mainView());
}
