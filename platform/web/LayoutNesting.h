#pragma once

#include <litehtml/litehtml.h>

namespace ui {

// Bounds the nesting of what litehtml lays out more than once in a made document: tables that
// style sheets (display: table and its parts) nest more than PageSource::kMaxTableNesting deep are
// laid out as blocks, as the page source does for table tags, and floats in more than
// kMaxFloatNesting floats do not float. litehtml lays a table's cells out three times and a float
// of no set width twice, so its time grows with each level by as much.
class LayoutNesting {
public:
    // Floats nested deeper than this are laid out in the flow.
    static constexpr int kMaxFloatNesting = 8;

    static void bound(const litehtml::element::ptr& root);
};

} // namespace ui
