#pragma once

#include "platform/kits/ReturningURL.h"
#include "platform/kits/WXApiDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace kits {

// The WeChat kit: app registration, whether the WeChat app is installed, and the URLs by which
// WeChat returns to the application.
class WeChatKit {
public:
    static WeChatKit& shared();

    // Registers the application's id with WeChat; false when the id is empty.
    bool registerApp(const std::string& appId);
    bool isWXAppInstalled() const { return installed_; }

    // The id last registered, empty before registration.
    const std::string& appId() const { return appId_; }

    // Switches to WeChat with an authorization request; false, sending nothing, before
    // registration or when WeChat is not installed. The request stays pending until an oauth URL
    // answers it.
    bool sendReq(const SendAuthReq& request);
    const std::optional<SendAuthReq>& pendingAuthRequest() const { return pendingAuth_; }

    // Reads a URL WeChat returned with and hands what it says to the delegate, at once. The
    // URL's scheme is the registered app id (any case) and its host names what it carries:
    //
    //   oauth        SendAuthResp                 code, state
    //   pay          PayResp                      returnKey
    //   sendmessage  SendMessageToWXResp
    //   addcard      AddCardToWXCardPackageResp
    //   getmessage   GetMessageFromWXReq
    //   showmessage  ShowMessageFromWXReq
    //   launch       LaunchFromWXReq
    //
    // A response takes errCode (a decimal number; WXErrCodeCommon when it is not one) and errStr
    // from the query; without errCode it is WXSuccess, but an oauth URL without a code is
    // WXErrCodeCommon. Query values are percent-decoded. True when the URL was the kit's, also
    // when the delegate has gone; false, calling nothing, for any other URL or before
    // registration.
    // The URL comes parsed; nothing when it was not a URL.
    bool handleOpenURL(const std::optional<ReturningURL>& url,
                       std::weak_ptr<WXApiDelegate> delegate);

    void setInstalledForTesting(bool installed) { installed_ = installed; }
    void resetForTesting();

private:
    std::string appId_;
    bool installed_ = false; // no WeChat on this desktop
    std::optional<SendAuthReq> pendingAuth_;
};

} // namespace kits
