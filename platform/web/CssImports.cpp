/*
 * Pulls the addresses named by @import rules out of a style sheet, and reads the address from a
 * single @import's text. cssImports() walks the sheet, jumping over comments and matching
 * "@import" in any case; addressAt() then reads either a quoted string or url(...), quoted or
 * bare, from what follows, and an empty answer adds nothing.
 */
#include "platform/web/CssImports.h"

#include <cctype>

namespace web {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// A quoted string at the start of `text`, without its quotes.
std::string quoted(std::string_view text) {
    const char quote = text.front();
    const auto end = text.find(quote, 1);
    // With no closing quote, end is npos and the rest of the text is taken.
    return std::string(text.substr(1, end == std::string_view::npos ? end : end - 1));
}

// The address of url(...) or a string at the start of `text`; empty if neither.
std::string addressAt(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (text.front() == '"' || text.front() == '\'') {
        return quoted(text);
    }
    if (!startsWithNoCase(text, "url(")) {
        return {};
    }
    text.remove_prefix(4);
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    if (!text.empty() && (text.front() == '"' || text.front() == '\'')) {
        return quoted(text);
    }
    // A bare url( b.css ) gives "b.css": it runs to the ')' or the text's end, with trailing
    // blanks trimmed as the leading ones were skipped.
    std::string_view inside = text.substr(0, text.find(')'));
    while (!inside.empty() && isBlank(inside.back())) {
        inside.remove_suffix(1);
    }
    return std::string(inside);
}

} // namespace

std::string cssImportAddress(std::string_view text) {
    auto address = addressAt(text);
    // An empty answer, as from url() or "", also gives the text back unchanged.
    return address.empty() ? std::string(text) : address;
}

std::vector<std::string> cssImports(std::string_view css) {
    std::vector<std::string> urls;
    for (std::size_t at = 0; at < css.size();) {
        if (css.substr(at, 2) == "/*") {
            const auto end = css.find("*/", at + 2);
            // A comment left open ends the scan.
            at = end == std::string_view::npos ? css.size() : end + 2;
            continue;
        }
        if (css[at] != '@' || !startsWithNoCase(css.substr(at), "@import")) {
            ++at;
            continue;
        }
        at += 7;
        while (at < css.size() && isBlank(css[at])) {
            ++at;
        }
        if (auto url = addressAt(css.substr(at)); !url.empty()) {
            urls.push_back(std::move(url));
        }
    }
    return urls;
}

} // namespace web
