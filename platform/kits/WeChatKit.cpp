/*
 * Registers the application's WeChat id and turns URLs that WeChat returns with into response or
 * request objects for a delegate. A URL counts only when its scheme equals the registered id
 * ignoring case. Its host then picks a handler from a fixed table, which builds the object from
 * the query and calls the delegate synchronously. An authorization sent with sendReq stays pending
 * until an oauth URL arrives, whether or not a delegate receives it.
 */
#include "platform/kits/WeChatKit.h"

#include "platform/kits/KitCallLog.h"
#include "platform/kits/ReturningURL.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>

namespace kits {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form returns false on different lengths before comparing any characters.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// errCode and errStr of a response, from the query.
void readError(const ReturningURL& url, BaseResp& response) {
    if (auto text = url.queryValue("errCode")) {
        int code = 0;
        // int parsing accepts a leading minus, so "-2" gives WXErrCodeUserCancel; "12x" or an
        // overflowing value gives WXErrCodeCommon.
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), code);
        bool whole = error == std::errc() && end == text->data() + text->size();
        response.errCode = whole ? code : WXErrCodeCommon;
    }
    response.errStr = url.queryValue("errStr").value_or("");
}

template <class Response>
void respond(const ReturningURL& url, WXApiDelegate& delegate,
             const std::function<void(Response&)>& fill = {}) {
    Response response;
    // Errors are read before fill, so a handler can still override errCode afterwards.
    readError(url, response);
    if (fill) {
        fill(response);
    }
    delegate.onResp(response);
}

template <class Request> void request(const ReturningURL&, WXApiDelegate& delegate) {
    // The URL is ignored: these request types carry nothing beyond their type.
    delegate.onReq(Request());
}

using Handler = void (*)(const ReturningURL&, WXApiDelegate&);

const std::map<std::string, Handler, std::less<>>& handlers() {
    // Host lookup is exact and case-sensitive: "OAuth" finds nothing.
    static const std::map<std::string, Handler, std::less<>> table = {
        {"oauth",
         [](const ReturningURL& url, WXApiDelegate& delegate) {
             respond<SendAuthResp>(url, delegate, [&](SendAuthResp& response) {
                 response.code = url.queryValue("code").value_or("");
                 response.state = url.queryValue("state").value_or("");
                 // An explicit errCode wins; only a missing code with no errCode becomes an error.
                 if (response.code.empty() && !url.queryValue("errCode")) {
                     response.errCode = WXErrCodeCommon;
                 }
             });
         }},
        {"pay",
         [](const ReturningURL& url, WXApiDelegate& delegate) {
             respond<PayResp>(url, delegate, [&](PayResp& response) {
                 response.returnKey = url.queryValue("returnKey").value_or("");
             });
         }},
        {"sendmessage",
         [](const ReturningURL& url, WXApiDelegate& d) { respond<SendMessageToWXResp>(url, d); }},
        {"addcard", [](const ReturningURL& url,
                       WXApiDelegate& d) { respond<AddCardToWXCardPackageResp>(url, d); }},
        {"getmessage", &request<GetMessageFromWXReq>},
        {"showmessage", &request<ShowMessageFromWXReq>},
        {"launch", &request<LaunchFromWXReq>},
    };
    return table;
}

} // namespace

WeChatKit& WeChatKit::shared() {
    static WeChatKit kit;
    return kit;
}

bool WeChatKit::registerApp(const std::string& appId) {
    KitCallLog::shared().record("wechat.registerApp");
    // A rejected empty id leaves any earlier registration in place.
    if (appId.empty()) {
        return false;
    }
    appId_ = appId;
    return true;
}

bool WeChatKit::sendReq(const SendAuthReq& request) {
    KitCallLog::shared().record("wechat.sendReq SendAuthReq scope=" + request.scope);
    if (appId_.empty() || !installed_) {
        return false;
    }
    // A second request replaces the one still pending.
    pendingAuth_ = request;
    return true;
}

bool WeChatKit::handleOpenURL(const std::optional<ReturningURL>& parts,
                              std::weak_ptr<WXApiDelegate> delegate) {
    KitCallLog::shared().record("wechat.handleOpenURL host=" + (parts ? parts->host : ""));
    if (!parts || appId_.empty() || !sameIgnoringCase(parts->scheme, appId_)) {
        return false;
    }
    auto handler = handlers().find(parts->host);
    if (handler == handlers().end()) {
        return false;
    }
    if (parts->host == "oauth") {
        // Cleared before the delegate check, so an answer with no live receiver still ends the
        // pending request.
        pendingAuth_.reset();
    }
    if (auto receiver = delegate.lock()) {
        handler->second(*parts, *receiver);
    }
    return true;
}

void WeChatKit::resetForTesting() {
    *this = WeChatKit();
}

} // namespace kits
