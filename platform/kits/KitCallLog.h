#pragma once

#include <string>
#include <vector>

namespace kits {

// The calls the application made into the outside kits, one line each, oldest first.
//
// A line names the kit and the operation, then its non-secret arguments. Application
// identifiers, keys, secrets, device tokens, advertising identifiers and payloads never
// appear; a URL appears only as its host (empty when it has none or is not a URL), as its
// scheme and query may carry identifiers and codes. The lines are:
//
//   wechat.registerApp
//   wechat.handleOpenURL host=<host>
//   wechat.sendReq SendAuthReq scope=<scope>
//   social.openLog true|false
//   social.setAppKey
//   social.setPlatform <platform number>              e.g. "social.setPlatform 4"
//   social.handleOpenURL form=<plain|sourceApplication|options> host=<host>
//   social.getUserInfo <platform number>
//   alipay.processOrderWithPaymentResult host=<host>
//   push.start channel=<channel> production=<0|1>
//   push.registerConfig types=<types>
//   push.registerTypes types=<types> categories=<count>
//   push.registerDeviceToken bytes=<token length>
//   push.handleRemoteNotification
//
// Queries (WeChatKit::isWXAppInstalled) and notifications handed to the application
// (PushClient::deliverWillPresent, deliverResponse) are not calls into a kit and are not recorded.
class KitCallLog {
public:
    static KitCallLog& shared();

    void record(std::string line);
    const std::vector<std::string>& calls() const { return calls_; }
    void clear();

private:
    std::vector<std::string> calls_;
};

} // namespace kits
