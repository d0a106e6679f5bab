#pragma once

#include <string>

namespace kits {

// What the WeChat kit hands its delegate when WeChat returns to the application: responses to
// what the application sent, and requests WeChat makes. Receivers tell the kinds apart with
// dynamic_cast.

// Error codes of a response.
enum WXErrCode : int {
    WXSuccess = 0,
    WXErrCodeCommon = -1,
    WXErrCodeUserCancel = -2,
    WXErrCodeAuthDeny = -4,
};

class BaseResp {
public:
    virtual ~BaseResp() = default;

    int errCode = WXSuccess;
    std::string errStr;
};

// The answer to sending a message to WeChat.
class SendMessageToWXResp : public BaseResp {};

// The answer to an authorization (login) request.
class SendAuthResp : public BaseResp {
public:
    std::string code;  // exchanged by the server for a token; empty unless authorized
    std::string state; // the state the request carried
};

// The answer to adding cards to the WeChat card package.
class AddCardToWXCardPackageResp : public BaseResp {};

// The answer to a payment.
class PayResp : public BaseResp {
public:
    std::string returnKey;
};

class BaseReq {
public:
    virtual ~BaseReq() = default;
};

// Asks WeChat to authorize the application: WeChat answers with a SendAuthResp carrying the
// same state.
class SendAuthReq : public BaseReq {
public:
    std::string scope;
    std::string state;
};

// WeChat asks the application for a message to send.
class GetMessageFromWXReq : public BaseReq {};

// WeChat asks the application to show a message.
class ShowMessageFromWXReq : public BaseReq {};

// WeChat launched the application.
class LaunchFromWXReq : public BaseReq {};

} // namespace kits
