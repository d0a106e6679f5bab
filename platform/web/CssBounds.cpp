#include "platform/web/CssBounds.h"

#include <vector>

namespace web {

namespace {

// White space as litehtml skips it between rules: a form feed starts a rule there.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// litehtml finds blocks, rule ends and comments by these characters wherever they are.
bool isStructural(char c) {
    return c == '{' || c == '}' || c == ';';
}

// The character as a CSS escape, which means the same to CSS and nothing to litehtml.
std::string hexEscape(char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    return {'\\', kDigits[byte >> 4], kDigits[byte & 15], ' '};
}

// Appends the escape a backslash at `at` starts, answering where it ends.
std::size_t appendEscape(std::string& out, std::string_view css, std::size_t at) {
    if (at + 1 >= css.size()) {
        out += '\\';
        return css.size();
    }
    const char c = css[at + 1];
    if (isStructural(c) || c == '/' || c == '*') {
        out += hexEscape(c);
    } else {
        out.append(css.substr(at, 2));
    }
    return at + 2;
}

// Appends the string that starts at `at`, answering where it ends: at its closing quote, before
// a line break (a bad string) or at the end of the sheet.
std::size_t appendString(std::string& out, std::string_view css, std::size_t at) {
    const char quote = css[at];
    out += quote;
    for (std::size_t i = at + 1; i < css.size();) {
        const char c = css[i];
        if (c == quote) {
            out += c;
            return i + 1;
        }
        if (c == '\n' || c == '\r' || c == '\f') {
            return i;
        }
        if (c == '\\') {
            i = appendEscape(out, css, i);
            continue;
        }
        // litehtml takes "/*" anywhere for a comment.
        if (isStructural(c) || (c == '*' && out.back() == '/')) {
            out += hexEscape(c);
        } else {
            out += c;
        }
        ++i;
    }
    return css.size();
}

// The end of the comment that starts at `at`: the whole sheet when it is not closed.
std::size_t commentEnd(std::string_view css, std::size_t at) {
    const auto end = css.find("*/", at + 2);
    return end == std::string_view::npos ? css.size() : end + 2;
}

// Just past the '}' that closes the block whose '{' is at `open`, as a CSS tokenizer matches it.
std::size_t blockEnd(std::string_view css, std::size_t open) {
    std::string skipped;
    int depth = 0;
    for (std::size_t i = open; i < css.size();) {
        const char c = css[i];
        if (css.substr(i, 2) == "/*") {
            i = commentEnd(css, i);
        } else if (c == '"' || c == '\'') {
            i = appendString(skipped, css, i);
        } else if (c == '\\') {
            i = appendEscape(skipped, css, i);
        } else {
            if (c == '{') {
                ++depth;
            } else if (c == '}' && --depth == 0) {
                return i + 1;
            }
            ++i;
        }
        skipped.clear();
    }
    return css.size();
}

} // namespace

std::string CssBounds::bounded(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    // The blocks open at this point, inside one another: true for one that holds rules (an
    // at-rule's), false for one that holds declarations (a style rule's).
    std::vector<bool> blocks;
    // Where the prelude of the next block starts in `out`: a rule's selector or @rule, or in a
    // style rule's block the declaration.
    std::size_t prelude = 0;
    // What the prelude holds so far: anything but blanks and comments, an @rule, a '}' that
    // closes no block.
    bool started = false;
    bool atRule = false;
    bool strayClose = false;
    auto startPrelude = [&] {
        prelude = out.size();
        started = atRule = strayClose = false;
    };
    for (std::size_t i = 0; i < css.size();) {
        const char c = css[i];
        if (css.substr(i, 2) == "/*") {
            // litehtml would read on after a comment left open: it is left out. litehtml takes
            // comments out before it parses, so that a '/' before one would open another with
            // what follows it: that one is a space.
            const auto end = css.find("*/", i + 2);
            if (end == std::string_view::npos) {
                break;
            }
            if (!out.empty() && out.back() == '/') {
                out += ' ';
            } else {
                out.append(css.substr(i, end + 2 - i));
            }
            i = end + 2;
            continue;
        }
        if (!isBlank(c) && !started) {
            started = true;
            atRule = c == '@';
        }
        if (c == '"' || c == '\'') {
            i = appendString(out, css, i);
            continue;
        }
        if (c == '\\') {
            i = appendEscape(out, css, i);
            continue;
        }
        const bool inRules = blocks.empty() || blocks.back();
        if (c == '{') {
            // A block in a style rule's declarations is left out with its declaration, as litehtml
            // would end the rule at its '}'; so is one nested too deep or after a long prelude.
            if (!inRules || blocks.size() >= kMaxNesting || strayClose ||
                out.size() - prelude > kMaxPreludeBytes) {
                out.resize(prelude);
                i = blockEnd(css, i);
                startPrelude();
                continue;
            }
            blocks.push_back(atRule);
            out += c;
            ++i;
            startPrelude();
            continue;
        }
        out += c;
        ++i;
        if (c == '}' && blocks.empty()) {
            strayClose = true;
        } else if (c == '}') {
            blocks.pop_back();
            startPrelude();
        } else if (c == ';' && (!inRules || atRule)) {
            // A declaration or an @rule without a block ends; in a selector it is part of it.
            startPrelude();
        }
    }
    return out;
}

} // namespace web
