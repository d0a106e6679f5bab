#pragma once

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpError.h"

#include <optional>
#include <string>

namespace net {

// Which redirects a request follows: at most kMaxRedirects, only to http and https, never from
// https to http, and never with the request's body to another origin (scheme, host and port).
class HttpRedirect {
public:
    static constexpr long kMaxRedirects = 5;

    // Nothing when an answer from `from` may be followed to `location` (which may be relative
    // to `from`), else the error that ends the request. `keepsBody`: the request sent again
    // carries its body.
    static std::optional<HttpError> refusal(const CurlLibrary& curl, const std::string& from,
                                            const std::string& location, bool keepsBody);
};

} // namespace net
