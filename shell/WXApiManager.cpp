/*
 * Routes WeChat kit callbacks to this manager's delegate by their runtime type. Each dynamic_cast
 * is tried in turn and the first match wins. The delegate's true or false reply is ignored, and a
 * kind that matches nothing is dropped.
 */
#include "shell/WXApiManager.h"

std::shared_ptr<WXApiManager> WXApiManager::sharedManager() {
    // The function-local static is made once on first use and shared by every caller.
    static const auto manager = std::make_shared<WXApiManager>();
    return manager;
}

void WXApiManager::onReq(const kits::BaseReq& request) {
    // Locking once per call keeps the delegate alive through the forwarded call, even if its last
    // owner releases it meanwhile.
    auto receiver = delegate();
    if (!receiver) {
        return;
    }
    if (auto get = dynamic_cast<const kits::GetMessageFromWXReq*>(&request)) {
        receiver->managerDidRecvGetMessageReq(*get);
    } else if (auto show = dynamic_cast<const kits::ShowMessageFromWXReq*>(&request)) {
        receiver->managerDidRecvShowMessageReq(*show);
    } else if (auto launch = dynamic_cast<const kits::LaunchFromWXReq*>(&request)) {
        receiver->managerDidRecvLaunchFromWXReq(*launch);
    }
}

void WXApiManager::onResp(const kits::BaseResp& response) {
    auto receiver = delegate();
    if (!receiver) {
        return;
    }
    // A response type deriving from more than one of these kinds reaches only the first method in
    // this chain.
    if (auto message = dynamic_cast<const kits::SendMessageToWXResp*>(&response)) {
        receiver->managerDidRecvMessageResponse(*message);
    } else if (auto auth = dynamic_cast<const kits::SendAuthResp*>(&response)) {
        receiver->managerDidRecvAuthResponse(*auth);
    } else if (auto card = dynamic_cast<const kits::AddCardToWXCardPackageResp*>(&response)) {
        receiver->managerDidRecvAddCardResponse(*card);
    } else if (auto pay = dynamic_cast<const kits::PayResp*>(&response)) {
        receiver->managerDidRecvPayResponse(*pay);
    }
}
