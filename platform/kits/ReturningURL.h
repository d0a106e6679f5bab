#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kits {

// A URL that re-opens the application, taken apart: scheme, host and query.
struct ReturningURL {
    std::string scheme; // lower case
    std::string host;   // as written; empty when the URL has none
    // The query's name=value pairs in order, percent-decoded ("+" stays "+"); a pair without
    // "=" has an empty value.
    std::vector<std::pair<std::string, std::string>> query;

    // Nothing when the text is not an absolute URL. The router parses a URL once and hands the
    // result to the kits.
    static std::optional<ReturningURL> parse(const std::string& url);

    // The first value under `name`.
    std::optional<std::string> queryValue(std::string_view name) const;
};

} // namespace kits
