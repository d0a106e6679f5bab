/*
 * Splits URL text into the scheme, host and query the kits match on, with first-match query
 * lookup.
 */
#include "platform/kits/ReturningURL.h"

namespace kits {

std::optional<ReturningURL> ReturningURL::parse(const std::string& url) {
    const auto parsed = net::Url::parse(url);
    if (!parsed) {
        return std::nullopt;
    }
    return ReturningURL{parsed->scheme(), parsed->host(), parsed->queryItems()};
}

std::optional<std::string> ReturningURL::queryValue(std::string_view name) const {
    // For "a=1&a=2", queryValue("a") gives "1".
    for (const auto& [key, value] : query) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace kits
