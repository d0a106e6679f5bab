#include "platform/web/CssBounds.h"

#include <algorithm>

namespace web {

namespace {

// The end of the comment or string that starts at `at`, or `at` itself when none does.
std::size_t skipQuoted(std::string_view css, std::size_t at) {
    if (css.substr(at, 2) == "/*") {
        const auto end = css.find("*/", at + 2);
        return end == std::string_view::npos ? css.size() : end + 2;
    }
    const char quote = css[at];
    if (quote != '"' && quote != '\'') {
        return at;
    }
    for (std::size_t i = at + 1; i < css.size(); ++i) {
        if (css[i] == '\\') {
            ++i;
        } else if (css[i] == quote || css[i] == '\n') {
            return i + 1;
        }
    }
    return css.size();
}

// Just past the '}' that closes the block whose '{' is at `open`.
std::size_t blockEnd(std::string_view css, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < css.size();) {
        if (const auto past = skipQuoted(css, i); past != i) {
            i = past;
            continue;
        }
        if (css[i] == '{') {
            ++depth;
        } else if (css[i] == '}' && --depth == 0) {
            return i + 1;
        }
        ++i;
    }
    return css.size();
}

} // namespace

std::string CssBounds::bounded(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    int depth = 0;
    // Where the text before the next block starts in `out`.
    std::size_t prelude = 0;
    for (std::size_t i = 0; i < css.size();) {
        if (const auto past = skipQuoted(css, i); past != i) {
            out.append(css.substr(i, past - i));
            i = past;
            continue;
        }
        const char c = css[i];
        if (c == '{' && (depth >= kMaxNesting || out.size() - prelude > kMaxPreludeBytes)) {
            out.resize(prelude);
            i = blockEnd(css, i);
            continue;
        }
        out += c;
        ++i;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            depth = std::max(depth - 1, 0);
        }
        if (c == '{' || c == '}' || c == ';') {
            prelude = out.size();
        }
    }
    return out;
}

} // namespace web
