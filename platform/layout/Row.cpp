/*
 * Keeps a row's cells sorted by symbol id, so every lookup is a binary search through findCell.
 * insert, take and the solveFor pair all keep that order, and a cell whose coefficient comes near
 * zero is removed. solveFor(lhs, rhs) first moves lhs into the row and then divides by the negated
 * coefficient of rhs.
 */
#include "platform/layout/Row.h"

#include <algorithm>

namespace layout {

namespace {

// lower_bound gives the first cell whose id is not below id, or end; callers must still check the
// id for equality.
auto findCell(auto& cells, std::uint32_t id) {
    return std::lower_bound(cells.begin(), cells.end(), id,
                            [](const Row::Cell& c, std::uint32_t i) { return c.symbol.id < i; });
}

auto findCell(auto& cells, Symbol symbol) {
    return findCell(cells, symbol.id);
}

} // namespace

double Row::coefficientFor(Symbol symbol) const {
    const Cell* cell = find(symbol.id);
    return cell ? cell->coefficient : 0.0;
}

const Row::Cell* Row::find(std::uint32_t id) const {
    auto it = findCell(cells_, id);
    return it != cells_.end() && it->symbol.id == id ? &*it : nullptr;
}

void Row::insert(Symbol symbol, double coefficient) {
    auto it = findCell(cells_, symbol);
    if (it != cells_.end() && it->symbol.id == symbol.id) {
        it->coefficient += coefficient;
        // A sum that cancels removes the cell, so no near-zero coefficient stays stored.
        if (nearZero(it->coefficient)) {
            cells_.erase(it);
        }
    } else if (!nearZero(coefficient)) {
        cells_.insert(it, Cell{symbol, coefficient});
    }
}

double Row::take(Symbol symbol) {
    auto it = findCell(cells_, symbol);
    if (it == cells_.end() || it->symbol.id != symbol.id) {
        return 0.0;
    }
    const double coefficient = it->coefficient;
    cells_.erase(it);
    return coefficient;
}

void Row::reverseSign() {
    constant_ = -constant_;
    for (Cell& c : cells_) {
        c.coefficient = -c.coefficient;
    }
}

void Row::solveFor(Symbol symbol) {
    // Example: for 0 = 2 + 4s, take gives 4, factor is -0.25, and the row becomes -0.5, read as s
    // = -0.5.
    const double factor = -1.0 / take(symbol);
    constant_ *= factor;
    for (Cell& c : cells_) {
        c.coefficient *= factor;
    }
}

void Row::solveFor(Symbol lhs, Symbol rhs) {
    // lhs = row becomes 0 = row - lhs before solving.
    insert(lhs, -1.0);
    solveFor(rhs);
}

} // namespace layout
