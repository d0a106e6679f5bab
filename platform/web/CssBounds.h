#pragma once

#include <string>
#include <string_view>

namespace web {

// A style sheet cut to what litehtml parses in bounded time, memory and stack: it copies a
// block's text for each level of nesting and a selector's for each of its steps. The sheet is read
// as a CSS tokenizer reads it (strings, comments, escapes, blocks), and written so that litehtml,
// which looks for braces, semicolons and comments wherever they are, finds the same rules.
class CssBounds {
public:
    // Blocks (@media and the like) nested in one another.
    static constexpr int kMaxNesting = 32;
    // The text before a block: its selector, or its @rule.
    static constexpr std::size_t kMaxPreludeBytes = 4096;

    // The sheet with each block nested deeper, or with a longer prelude, left out with its
    // prelude; so is a block in a style rule's declarations with its declaration, a style rule
    // whose selector holds a '}' that closes nothing, and a comment left open. Braces and
    // semicolons in strings and escapes, and "/*" in strings, are written as escapes.
    static std::string bounded(std::string_view css);
};

} // namespace web
