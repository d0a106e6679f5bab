#include "platform/kits/ReturningURL.h"

#include "platform/net/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace kits {

namespace {

struct UrlDeleter {
    const net::CurlLibrary* curl;
    void operator()(CURLU* url) const { curl->urlCleanup(url); }
};

std::optional<std::string> part(const net::CurlLibrary& curl, CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl.urlGet(url, which, &text, 0) != CURLUE_OK || !text) {
        return std::nullopt;
    }
    std::string value = text;
    curl.free(text);
    return value;
}

std::string decoded(const net::CurlLibrary& curl, std::string_view text) {
    // A length of 0 would make curl measure the text up to a NUL.
    if (text.empty()) {
        return {};
    }
    int length = 0;
    char* bytes = curl.easyUnescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    if (!bytes) {
        return {};
    }
    std::string value(bytes, static_cast<std::size_t>(length));
    curl.free(bytes);
    return value;
}

} // namespace

std::optional<ReturningURL> ReturningURL::parse(const std::string& url) {
    const net::CurlLibrary* curl = net::CurlLibrary::get();
    if (!curl) {
        return std::nullopt;
    }
    std::unique_ptr<CURLU, UrlDeleter> handle(curl->url(), UrlDeleter{curl});
    if (!handle || url.find('\0') != std::string::npos ||
        curl->urlSet(handle.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
            CURLUE_OK) {
        return std::nullopt;
    }
    ReturningURL parts;
    parts.scheme = part(*curl, handle.get(), CURLUPART_SCHEME).value_or("");
    std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    parts.host = part(*curl, handle.get(), CURLUPART_HOST).value_or("");
    std::string query = part(*curl, handle.get(), CURLUPART_QUERY).value_or("");
    std::string_view rest = query;
    while (!rest.empty()) {
        std::string_view pair = rest.substr(0, rest.find('&'));
        rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
        if (pair.empty()) {
            continue;
        }
        auto equals = pair.find('=');
        std::string_view name = pair.substr(0, equals);
        std::string_view value =
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        parts.query.emplace_back(decoded(*curl, name), decoded(*curl, value));
    }
    return parts;
}

std::optional<std::string> ReturningURL::queryValue(std::string_view name) const {
    for (const auto& [key, value] : query) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace kits
