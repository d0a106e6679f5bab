#include "platform/kits/ReturningURL.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <memory>

namespace kits {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::optional<std::string> part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) {
        return std::nullopt;
    }
    std::string value = text;
    curl_free(text);
    return value;
}

std::string decoded(std::string_view text) {
    // A length of 0 would make curl measure the text up to a NUL.
    if (text.empty()) {
        return {};
    }
    int length = 0;
    char* bytes = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    if (!bytes) {
        return {};
    }
    std::string value(bytes, static_cast<std::size_t>(length));
    curl_free(bytes);
    return value;
}

} // namespace

std::optional<ReturningURL> ReturningURL::parse(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    if (!handle || url.find('\0') != std::string::npos ||
        curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
            CURLUE_OK) {
        return std::nullopt;
    }
    ReturningURL parts;
    parts.scheme = part(handle.get(), CURLUPART_SCHEME).value_or("");
    std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    parts.host = part(handle.get(), CURLUPART_HOST).value_or("");
    std::string query = part(handle.get(), CURLUPART_QUERY).value_or("");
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
        parts.query.emplace_back(decoded(name), decoded(value));
    }
    return parts;
}

std::string ReturningURL::hostOf(const std::string& url) {
    auto parts = parse(url);
    return parts ? parts->host : std::string();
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
