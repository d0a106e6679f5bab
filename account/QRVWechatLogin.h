#pragma once

#include "shell/WXApiManagerDelegate.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// WeChat's authorization-code login: asks WeChat to authorize, trades the code for a token,
// fetches the user's WeChat profile and hands it to the screen that asked last.
class QRVWechatLogin : public WXApiManagerDelegate,
                       public std::enable_shared_from_this<QRVWechatLogin> {
public:
    using ReturnDataBlock = std::function<void(const nlohmann::ordered_json& userInfo)>;

    // The one instance, made on first call and set once as WXApiManager's delegate.
    static std::shared_ptr<QRVWechatLogin> share();

    // Sends WeChat an authorization request with a fresh random state; only the answer that
    // carries that state is taken.
    void toWechatLogin();
    // The callback of the screen that started the login last. The screen is held weakly: once it
    // has gone, the profile is dropped.
    void setReturnDataBlock(std::weak_ptr<const void> owner, ReturnDataBlock block);

    bool managerDidRecvAuthResponse(const kits::SendAuthResp& response) override;
    // Fetches the profile; a WeChat error answer ("errcode", or no "openid") calls nothing.
    void getUserInfoWithAccess_token(const std::string& accessToken, const std::string& openid);

private:
    // Exchanges an authorization code for the token and the user's WeChat id, and stores both.
    void requestAccessToken(const std::string& code);

    std::optional<std::string> pendingState_;
    std::weak_ptr<const void> blockOwner_;
    ReturnDataBlock returnDataBlock_;
};
