#pragma once

#include <cstddef>
#include <gumbo.h>

namespace web {

// The grid litehtml makes of a <table>: a cell for each of its rows and columns, the longest row
// giving the columns, each cell taking its colspan and the cells above it their rowspans, placed
// as litehtml places them.
class TableGrid {
public:
    struct Size {
        std::size_t rows;
        // The rows times the columns, counted until they pass the limit asked for.
        std::size_t cells;
    };

    static Size of(const GumboNode* table, std::size_t maxCells);
};

} // namespace web
