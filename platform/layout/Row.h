#pragma once

#include "platform/layout/Symbol.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace layout {

// constant + sum of coefficient * symbol, with its cells sorted by symbol id.
// In the tableau a row defines its basic symbol: basic = row.
class Row {
public:
    struct Cell {
        Symbol symbol;
        double coefficient;
    };

    // Coefficients (and values compared with 0) closer to 0 than this count as 0.
    static constexpr double epsilon = 1e-8;
    static bool nearZero(double value) { return std::abs(value) < epsilon; }

    Row() = default;
    explicit Row(double constant) : constant_(constant) {}

    double constant() const { return constant_; }
    const std::vector<Cell>& cells() const { return cells_; }
    double coefficientFor(Symbol symbol) const;
    // The cell of the symbol of that id, or null.
    const Cell* find(std::uint32_t id) const;

    void reserve(std::size_t cells) { cells_.reserve(cells); }
    // Empties the row, keeping its buffer, and sets its constant.
    void reset(double constant) {
        cells_.clear();
        constant_ = constant;
    }
    void addConstant(double value) { constant_ += value; }
    // Adds coefficient to symbol's cell; a cell that comes near 0 is dropped.
    void insert(Symbol symbol, double coefficient);
    // Adds factor * other, calling changed(symbol, true) for each cell that appears and
    // changed(symbol, false) for each that cancels out.
    template <class Changed> void insert(const Row& other, double factor, Changed&& changed);
    void insert(const Row& other, double factor) {
        insert(other, factor, [](Symbol, bool) {});
    }
    // Removes symbol's cell and returns its coefficient (0 if there is none).
    double take(Symbol symbol);
    void reverseSign();
    // Reads the row as 0 = row and rewrites it as symbol = ... (symbol must be in the row).
    void solveFor(Symbol symbol);
    // Reads the row as lhs = row and rewrites it as rhs = ... (rhs must be in the row).
    void solveFor(Symbol lhs, Symbol rhs);

private:
    std::vector<Cell> cells_;
    double constant_ = 0;
};

template <class Changed> void Row::insert(const Row& other, double factor, Changed&& changed) {
    constant_ += factor * other.constant_;
    auto byId = [](const Cell& c, std::uint32_t id) { return c.symbol.id < id; };
    // Count the cells new to this row; each search starts where the last one ended.
    std::size_t fresh = 0;
    auto at = cells_.begin();
    for (const Cell& cell : other.cells_) {
        at = std::lower_bound(at, cells_.end(), cell.symbol.id, byId);
        if (at == cells_.end() || at->symbol.id != cell.symbol.id) {
            ++fresh;
        }
    }
    bool dropped = false;
    auto add = [&](Cell& target, const Cell& cell, double coefficient) {
        if (nearZero(coefficient)) {
            // Exactly 0 marks the cell for removal: kept cells are never that small.
            coefficient = 0;
            dropped = true;
        }
        target = Cell{cell.symbol, coefficient};
    };
    if (fresh == 0) {
        // Every cell is there already: add in place, from the back as the merge below does.
        auto end = cells_.end();
        for (std::size_t j = other.cells_.size(); j > 0; --j) {
            const Cell& cell = other.cells_[j - 1];
            end = std::lower_bound(cells_.begin(), end, cell.symbol.id, byId);
            add(*end, cell, end->coefficient + factor * cell.coefficient);
            if (end->coefficient == 0) {
                changed(cell.symbol, false);
            }
        }
    } else {
        // Grow once and merge from the back in place.
        std::size_t i = cells_.size();
        std::size_t j = other.cells_.size();
        std::size_t k = i + fresh;
        cells_.resize(k);
        while (j > 0) {
            const Cell& cell = other.cells_[j - 1];
            if (i > 0 && cells_[i - 1].symbol.id > cell.symbol.id) {
                cells_[--k] = cells_[--i];
                continue;
            }
            double coefficient = factor * cell.coefficient;
            const bool existed = i > 0 && cells_[i - 1].symbol.id == cell.symbol.id;
            if (existed) {
                coefficient += cells_[--i].coefficient;
            }
            add(cells_[--k], cell, coefficient);
            if (cells_[k].coefficient == 0) {
                if (existed) {
                    changed(cell.symbol, false);
                }
            } else if (!existed) {
                changed(cell.symbol, true);
            }
            --j;
        }
    }
    if (dropped) {
        std::erase_if(cells_, [](const Cell& c) { return c.coefficient == 0; });
    }
}

} // namespace layout
