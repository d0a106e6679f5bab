#pragma once

#include <string>
#include <string_view>

namespace web {

// A style sheet cut to what litehtml parses in bounded time, memory and stack: it copies a
// block's text for each level of nesting and a selector's for each of its steps.
class CssBounds {
public:
    // Blocks (@media and the like) nested in one another.
    static constexpr int kMaxNesting = 32;
    // The text before a block: its selector, or its @rule.
    static constexpr std::size_t kMaxPreludeBytes = 4096;

    // The sheet with each block nested deeper, or with a longer prelude, left out with its
    // prelude.
    static std::string bounded(std::string_view css);
};

} // namespace web
