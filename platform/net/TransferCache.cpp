#include "platform/net/TransferCache.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/net/HttpClient.h"

#include <string>

namespace net {

namespace {

// As many handles as may run at once.
constexpr std::size_t kMaxKept = HttpClient::kMaxConnections;

// The list of these headers, or nullptr when one cannot be added.
curl_slist* headerList(const CurlLibrary& curl, const std::vector<std::string>& headers) {
    curl_slist* list = nullptr;
    for (const auto& header : headers) {
        curl_slist* next = curl.slistAppend(list, header.c_str());
        if (!next) {
            curl.slistFreeAll(list);
            return nullptr;
        }
        list = next;
    }
    return list;
}

} // namespace

TransferCache::~TransferCache() {
    if (!curl_) {
        return;
    }
    for (CURL* easy : kept_) {
        curl_->easyCleanup(easy);
    }
    for (CURLU* url : keptUrls_) {
        curl_->urlCleanup(url);
    }
    curl_->slistFreeAll(plainHeaders_);
    curl_->slistFreeAll(formHeaders_);
}

CURL* TransferCache::take(const CurlLibrary& curl) {
    curl_ = &curl;
    if (kept_.empty()) {
        return curl.easyInit();
    }
    CURL* easy = kept_.back();
    kept_.pop_back();
    return easy;
}

void TransferCache::give(const CurlLibrary& curl, CURL* easy) {
    curl_ = &curl;
    if (kept_.size() >= kMaxKept) {
        curl.easyCleanup(easy);
        return;
    }
    curl.easyReset(easy);
    kept_.push_back(easy);
}

CURLU* TransferCache::takeUrl(const CurlLibrary& curl) {
    curl_ = &curl;
    if (keptUrls_.empty()) {
        return curl.url();
    }
    CURLU* url = keptUrls_.back();
    keptUrls_.pop_back();
    return url;
}

void TransferCache::giveUrl(const CurlLibrary& curl, CURLU* url) {
    curl_ = &curl;
    // Cleared: a relative address set on a handle that holds a URL is read against it.
    if (keptUrls_.size() >= kMaxKept || curl.urlSet(url, CURLUPART_URL, nullptr, 0) != CURLUE_OK) {
        curl.urlCleanup(url);
        return;
    }
    keptUrls_.push_back(url);
}

curl_slist* TransferCache::headers(const CurlLibrary& curl, HttpRequest::Method method) {
    curl_ = &curl;
    const bool form = method == HttpRequest::Method::Post;
    curl_slist*& list = form ? formHeaders_ : plainHeaders_;
    if (!list) {
        const auto& identity = foundation::AppIdentity::current();
        // "Expect:" stops libcurl waiting for a 100 Continue before large bodies.
        std::vector<std::string> headers = {"Expect:", "User-Agent: " + identity.name + "/" +
                                                           identity.version};
        if (form) {
            headers.push_back("Content-Type: application/x-www-form-urlencoded; charset=utf-8");
        }
        list = headerList(curl, headers);
    }
    return list;
}

} // namespace net
