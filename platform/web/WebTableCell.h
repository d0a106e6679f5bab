#pragma once

// el_td.h needs the types litehtml.h declares first.
// clang-format off
#include <litehtml/litehtml.h>
#include <litehtml/el_td.h>
// clang-format on

namespace web {

// A table cell (<td>, <th>) whose CSS height is the least it is high, as in CSS tables: litehtml
// 0.6 lays a cell out as a block of that height, so the row stayed that high under text that wraps
// past it, and what followed the table was drawn over the text.
class WebTableCell final : public litehtml::el_td {
public:
    using litehtml::el_td::el_td;

    int render(int x, int y, int max_width, bool second_pass = false) override;
};

} // namespace web
