/*
 * Counts the cells of the grid a gumbo <table> is laid out in, giving up as soon as the count
 * passes a limit. rowsOf gathers the table's rows, both its own and those of its tbody, thead and
 * tfoot, in order. of walks each row's td and th cells left to right, skipping columns still held
 * by a rowspan from above and moving on by each cell's colspan; the widest row gives the columns.
 * A result whose cells are maxCells + 1 means the limit was passed.
 */
#include "platform/web/TableGrid.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace web {

namespace {

const GumboNode* childAt(const GumboNode* node, unsigned int i) {
    return static_cast<const GumboNode*>(node->v.element.children.data[i]);
}

bool hasTag(const GumboNode* node, GumboTag tag) {
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag;
}

// A number attribute as litehtml reads it, at least 1.
std::size_t spanOf(const GumboNode* cell, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&cell->v.element.attributes, name);
    // atoi gives 0 for text that is not a number, and max lifts that and any negative to 1: "abc",
    // "0" and "-3" are each read as a span of 1.
    return found ? static_cast<std::size_t>(std::max(1, std::atoi(found->value))) : 1;
}

// The table's rows, in order: its own and those of its row groups.
std::vector<const GumboNode*> rowsOf(const GumboNode* table) {
    std::vector<const GumboNode*> rows;
    for (unsigned int i = 0; i < table->v.element.children.length; ++i) {
        const GumboNode* child = childAt(table, i);
        if (hasTag(child, GUMBO_TAG_TR)) {
            rows.push_back(child);
        } else if (hasTag(child, GUMBO_TAG_TBODY) || hasTag(child, GUMBO_TAG_THEAD) ||
                   hasTag(child, GUMBO_TAG_TFOOT)) {
            for (unsigned int j = 0; j < child->v.element.children.length; ++j) {
                if (hasTag(childAt(child, j), GUMBO_TAG_TR)) {
                    rows.push_back(childAt(child, j));
                }
            }
        }
    }
    return rows;
}

} // namespace

TableGrid::Size TableGrid::of(const GumboNode* table, std::size_t maxCells) {
    const auto rows = rowsOf(table);
    // The row each column is spanned down to, past its end, by a cell above it that starts there.
    std::vector<std::size_t> spannedUntil;
    std::size_t columns = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::size_t column = 0;
        for (unsigned int i = 0; i < rows[row]->v.element.children.length; ++i) {
            const GumboNode* cell = childAt(rows[row], i);
            if (!hasTag(cell, GUMBO_TAG_TD) && !hasTag(cell, GUMBO_TAG_TH)) {
                continue;
            }
            // Moves past the columns a cell above still spans down into; only the column such a
            // cell starts at is recorded.
            while (column < spannedUntil.size() && spannedUntil[column] > row) {
                ++column;
            }
            const std::size_t colspan = spanOf(cell, "colspan");
            // This is column + colspan > maxCells, written so that it cannot overflow; std::min
            // keeps the subtraction from wrapping once column has passed maxCells.
            if (colspan > maxCells - std::min(column, maxCells)) {
                return {rows.size(), maxCells + 1};
            }
            if (const std::size_t rowspan = spanOf(cell, "rowspan"); rowspan > 1) {
                spannedUntil.resize(std::max(spannedUntil.size(), column + 1), 0);
                spannedUntil[column] = std::max(spannedUntil[column], row + rowspan);
            }
            column += colspan;
        }
        columns = std::max(columns, column);
        // This is columns × (row + 1) > maxCells without the product. With maxCells 10, the third
        // row (row 2) and 4 columns: 10 / 3 is 3, and 4 > 3, so the count has passed the limit.
        if (columns > maxCells / (row + 1)) {
            return {rows.size(), maxCells + 1};
        }
    }
    // Every row is counted as wide as the widest one.
    return {rows.size(), columns * rows.size()};
}

} // namespace web
