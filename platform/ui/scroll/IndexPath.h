#pragma once

#include <compare>

namespace ui {

// A row of a section of a table, both counted from 0; ordered as the table shows them.
struct IndexPath {
    int section = 0;
    int row = 0;

    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

} // namespace ui
