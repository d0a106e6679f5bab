#pragma once

#include "platform/net/Url.h"

#include <optional>
#include <string>
#include <string_view>

namespace kits {

// A URL that re-opens the application, as the kits read it: scheme, host and query.
struct ReturningURL {
    std::string scheme; // lower case
    std::string host;   // as written; empty when the URL has none
    // The query's name=value pairs in order, percent-decoded (see net::Url::queryItems).
    net::Url::QueryItems query;

    // Nothing when the text is not an absolute URL. The router parses a URL once and hands the
    // result to the kits.
    static std::optional<ReturningURL> parse(const std::string& url);

    // The first value under `name`.
    std::optional<std::string> queryValue(std::string_view name) const;
};

} // namespace kits
