#pragma once

#include <litehtml/litehtml.h>

namespace web {

// Bounds how many times litehtml lays out what is nested in a made document. It lays a table's
// cells out three times and a float or an inline block twice (to learn its width, then at it), so
// each of them multiplies the layouts of everything inside it. Tables that style sheets nest more
// than PageSource::kMaxTableNesting deep are laid out as blocks, as the page source does for table
// tags; and past kMaxLayouts layouts of one element, tables and inline blocks are laid out as
// blocks and floats in the flow.
class LayoutNesting {
public:
    // The layouts of one element the tables, floats and inline blocks around it may ask for.
    static constexpr long kMaxLayouts = 256;

    static void bound(const litehtml::element::ptr& root);
};

} // namespace web
