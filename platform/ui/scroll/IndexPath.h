#pragma once

#include <compare>

namespace ui {

// A row of a section of a table, or an item of a section of a collection, both counted from 0;
// ordered as they are shown.
struct IndexPath {
    int section = 0;
    int row = 0;

    // A collection's item is the row.
    int item() const { return row; }

    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

} // namespace ui
