#include "platform/net/HttpRedirect.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace net {

namespace {

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;

    bool operator==(const Origin&) const = default;
};

// A URL handle freed with the library's own function.
using Url = std::unique_ptr<CURLU, decltype(&::curl_url_cleanup)>;

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string part(const CurlLibrary& curl, CURLU* url, CURLUPart which, unsigned flags = 0) {
    char* text = nullptr;
    std::string value;
    if (curl.urlGet(url, which, &text, flags) == CURLUE_OK && text) {
        value = text;
    }
    curl.free(text);
    return value;
}

Origin originOf(const CurlLibrary& curl, CURLU* url) {
    return {lowerCase(part(curl, url, CURLUPART_SCHEME)),
            lowerCase(part(curl, url, CURLUPART_HOST)),
            part(curl, url, CURLUPART_PORT, CURLU_DEFAULT_PORT)};
}

HttpError refused(long code, const std::string& why) {
    return HttpError{code, "refused redirect: " + why};
}

} // namespace

std::optional<HttpError> HttpRedirect::refusal(const CurlLibrary& curl, const std::string& from,
                                               const std::string& location, bool keepsBody) {
    Url url(curl.url(), curl.urlCleanup);
    if (!url || curl.urlSet(url.get(), CURLUPART_URL, from.c_str(), 0) != CURLUE_OK) {
        return refused(HttpError::BadURL, "cannot read the address " + from);
    }
    const Origin source = originOf(curl, url.get());
    // Set on the handle that holds `from`, a relative location is resolved against it.
    if (curl.urlSet(url.get(), CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK) {
        return refused(HttpError::BadURL, "cannot read the location " + location);
    }
    const Origin target = originOf(curl, url.get());
    if (target.scheme != "http" && target.scheme != "https") {
        return refused(HttpError::UnsupportedURL, "to the scheme " + target.scheme);
    }
    if (source.scheme == "https" && target.scheme == "http") {
        return refused(HttpError::SecureConnectionRequired, "from https to http");
    }
    if (keepsBody && !(source == target)) {
        return refused(HttpError::RedirectWithBodyRefused,
                       "the request body would go to another origin");
    }
    return std::nullopt;
}

} // namespace net
