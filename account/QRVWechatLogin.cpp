/*
 * Runs WeChat's authorization-code login through one shared instance that is WXApiManager's
 * delegate. toWechatLogin sends a request with a random state and remembers that state, and
 * managerDidRecvAuthResponse accepts only the answer carrying it. The code is then exchanged for
 * an access token and openid, which are stored in UserManager. With both, the profile is fetched
 * and handed to the last registered block. Each step starts only after the one before succeeds, so
 * a failed step ends the chain without a callback. The network callbacks hold the instance weakly.
 */
#include "account/QRVWechatLogin.h"

#include "platform/kits/WeChatKit.h"
#include "shell/AppConfig.h"
#include "shell/BaseRequest.h"
#include "shell/UserManager.h"
#include "shell/WXApiManager.h"

#include <cstdio>
#include <random>

namespace {

using json = nlohmann::ordered_json;

// 128 random bits as hexadecimal.
std::string randomState() {
    // Four 32-bit draws, each printed as 8 hex digits with leading zeros, give 32 characters. The
    // 9-byte buffer holds the 8 digits and the terminating null.
    std::random_device device;
    std::string state;
    for (int i = 0; i < 4; ++i) {
        char word[9];
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(device()));
        state += word;
    }
    return state;
}

// Gives none when the answer is not an object, or the member is missing or not a string, so get
// never meets a wrong type.
std::optional<std::string> textMember(const json& answer, const char* name) {
    if (!answer.is_object()) {
        return std::nullopt;
    }
    auto member = answer.find(name);
    if (member == answer.end() || !member->is_string()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

} // namespace

std::shared_ptr<QRVWechatLogin> QRVWechatLogin::share() {
    // A function-local static is initialized once, even under concurrent first calls, so the
    // delegate is set only at that first call.
    static const auto shared = [] {
        auto login = std::make_shared<QRVWechatLogin>();
        WXApiManager::sharedManager()->setDelegate(login);
        return login;
    }();
    return shared;
}

void QRVWechatLogin::toWechatLogin() {
    kits::SendAuthReq request;
    request.scope = "snsapi_userinfo";
    request.state = randomState();
    // The state is remembered before sending. If the request cannot be sent, the state is cleared
    // so that no answer is awaited.
    pendingState_ = request.state;
    if (!kits::WeChatKit::shared().sendReq(request)) {
        pendingState_.reset();
    }
}

void QRVWechatLogin::setReturnDataBlock(std::weak_ptr<const void> owner, ReturnDataBlock block) {
    blockOwner_ = std::move(owner);
    returnDataBlock_ = std::move(block);
}

bool QRVWechatLogin::managerDidRecvAuthResponse(const kits::SendAuthResp& response) {
    // Answers are ignored when no login is pending or the state differs; the method answers true
    // in every case.
    if (!pendingState_ || response.state != *pendingState_) {
        return true;
    }
    // The state is cleared before the code is checked, so a repeated answer with the same state,
    // or one that failed, is not taken again.
    pendingState_.reset();
    // Only a success with a non-empty code moves on; any other errCode ends the flow here.
    if (response.errCode == kits::WXSuccess && !response.code.empty()) {
        requestAccessToken(response.code);
    }
    return true;
}

void QRVWechatLogin::requestAccessToken(const std::string& code) {
    const auto& config = AppConfig::shared();
    json parameters = {{"appid", config.wechatAppId()},
                       {"secret", config.wechatAppSecret()},
                       {"code", code},
                       {"grant_type", "authorization_code"}};
    std::weak_ptr<QRVWechatLogin> weak = weak_from_this();
    BaseRequest::RequestGETWithRequestURL(
        config.wechatApiBaseUrl() + "/sns/oauth2/access_token", parameters,
        [weak](const json& answer) {
            auto token = textMember(answer, "access_token");
            auto openid = textMember(answer, "openid");
            // Both results are written before the checks below, absent values included, whether or
            // not the profile step follows.
            auto store = UserManager::share();
            store->setWechat_access_token(token);
            store->setWechat_openid(openid);
            auto self = weak.lock();
            // The profile is fetched only when both the token and the openid came back as text.
            if (self && token && openid) {
                self->getUserInfoWithAccess_token(*token, *openid);
            }
        },
        {});
}

void QRVWechatLogin::getUserInfoWithAccess_token(const std::string& accessToken,
                                                 const std::string& openid) {
    json parameters = {{"access_token", accessToken}, {"openid", openid}};
    std::weak_ptr<QRVWechatLogin> weak = weak_from_this();
    BaseRequest::RequestGETWithRequestURL(
        AppConfig::shared().wechatApiBaseUrl() + "/sns/userinfo", parameters,
        [weak](const json& answer) {
            auto self = weak.lock();
            if (!self || !answer.is_object() || answer.contains("errcode") ||
                !answer.contains("openid")) {
                return;
            }
            // The block runs only while its owner lives; a screen that has closed gets nothing.
            auto owner = self->blockOwner_.lock();
            if (owner && self->returnDataBlock_) {
                // The block is copied before the call, so it may call setReturnDataBlock and
                // replace itself without destroying the function that is running.
                auto block = self->returnDataBlock_;
                block(answer);
            }
        },
        {});
}
