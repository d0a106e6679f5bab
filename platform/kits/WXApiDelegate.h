#pragma once

#include "platform/kits/WeChatMessages.h"

namespace kits {

// Receives what the WeChat kit reads from a returning URL.
class WXApiDelegate {
public:
    virtual ~WXApiDelegate() = default;

    virtual void onReq(const BaseReq& request) = 0;
    virtual void onResp(const BaseResp& response) = 0;
};

} // namespace kits
