#pragma once

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpRequest.h"

#include <vector>

namespace net {

// What a client's requests keep for the next ones: the easy handles and URL handles of finished
// requests, reset, so that a request neither builds nor frees a handle and its buffers; and the
// header lists requests send, built once. Main thread only; outlives the requests that take from
// it.
class TransferCache {
public:
    TransferCache() = default;
    ~TransferCache();
    TransferCache(const TransferCache&) = delete;
    TransferCache& operator=(const TransferCache&) = delete;

    // A kept handle with every option at its default, else a new one; nullptr when none can be
    // made.
    CURL* take(const CurlLibrary& curl);
    // Takes back a handle no multi handle holds: reset and kept, or freed past kMaxKept.
    void give(const CurlLibrary& curl, CURL* easy);
    // A kept URL handle holding no URL, else a new one; nullptr when none can be made.
    CURLU* takeUrl(const CurlLibrary& curl);
    // Takes back a URL handle no easy handle holds: cleared and kept, or freed past kMaxKept.
    void giveUrl(const CurlLibrary& curl, CURLU* url);
    // The headers a request of this method sends; nullptr when the list cannot be built.
    curl_slist* headers(const CurlLibrary& curl, HttpRequest::Method method);

private:
    const CurlLibrary* curl_ = nullptr;
    std::vector<CURL*> kept_;
    std::vector<CURLU*> keptUrls_;
    curl_slist* plainHeaders_ = nullptr;
    curl_slist* formHeaders_ = nullptr;
};

} // namespace net
