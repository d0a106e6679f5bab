#pragma once

#include "platform/kits/WeChatMessages.h"

// Receives the WeChat kit's requests and responses, one method per kind. Every method is
// optional: a receiver overrides those it implements and returns true from them; the defaults
// do nothing and return false, for "not implemented".
class WXApiManagerDelegate {
public:
    virtual ~WXApiManagerDelegate() = default;

    virtual bool managerDidRecvGetMessageReq(const kits::GetMessageFromWXReq&) { return false; }
    virtual bool managerDidRecvShowMessageReq(const kits::ShowMessageFromWXReq&) { return false; }
    virtual bool managerDidRecvLaunchFromWXReq(const kits::LaunchFromWXReq&) { return false; }
    virtual bool managerDidRecvMessageResponse(const kits::SendMessageToWXResp&) { return false; }
    virtual bool managerDidRecvAuthResponse(const kits::SendAuthResp&) { return false; }
    virtual bool managerDidRecvAddCardResponse(const kits::AddCardToWXCardPackageResp&) {
        return false;
    }
    virtual bool managerDidRecvPayResponse(const kits::PayResp&) { return false; }
};
