#pragma once

#include <litehtml/litehtml.h>

namespace ui {

// Lays out as blocks the tables that style sheets (display: table and its parts) nest more than
// PageSource::kMaxTableNesting deep in a made document, as the page source does for table tags:
// litehtml lays each cell out three times, so its time grows threefold with each level.
class TableNesting {
public:
    static void bound(const litehtml::element::ptr& root);
};

} // namespace ui
