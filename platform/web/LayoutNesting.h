#pragma once

#include <cstdint>
#include <litehtml/litehtml.h>

namespace web {

// Bounds how many times litehtml lays out what is nested in a made document. It lays a table's
// cells out three times and a float or an inline block twice (to learn its width, then at it), so
// each of them multiplies the layouts of everything inside it; and each layout of an element looks
// through the elements it is in. Tables that style sheets nest more than
// PageSource::kMaxTableNesting deep are laid out as blocks, as the page source does for table
// tags; and past kMaxLayouts layouts of one element, or kMaxLayoutWork for the page, tables and
// inline blocks are laid out as blocks and floats in the flow, the outer ones first kept.
class LayoutNesting {
public:
    // The layouts of one element the tables, floats and inline blocks around it may ask for.
    static constexpr long kMaxLayouts = 256;
    // The layouts of a page's elements, each counted as many times as it is nested deep.
    static constexpr std::int64_t kMaxLayoutWork = 20000000;

    static void bound(const litehtml::element::ptr& root);
};

} // namespace web
