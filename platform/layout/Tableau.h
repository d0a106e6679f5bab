#pragma once

#include "platform/layout/Constraint.h"
#include "platform/layout/Row.h"
#include "platform/layout/Strength.h"
#include "platform/layout/Symbol.h"
#include "platform/layout/Tag.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

namespace layout {

// The simplex tableau behind Solver, kept in basic feasible solved form and optimal after
// every operation. Rows are indexed by basic symbol and each symbol keeps its column (the basic
// symbols whose rows mention it), so updates touch only the rows involved. The objective has
// one row per non-required priority, compared lexicographically from the highest.
// Entering and leaving symbols are chosen by Bland's rule on symbol ids.
class Tableau {
public:
    Symbol newSymbol(Symbol::Kind kind);
    // Forgets a symbol that no constraint refers to any more; its id is reused.
    void releaseSymbol(Symbol symbol);

    // Adds "row relation 0" at strength, where row holds external symbols only, and
    // re-optimises. Returns nothing, with the tableau as it was, when a required constraint
    // cannot be satisfied.
    std::optional<Tag> add(const Row& row, Relation relation, Strength strength);
    void remove(const Tag& tag);
    // Moves the constant of the non-required equality tagged tag by delta and restores
    // feasibility with the dual simplex.
    void suggest(const Tag& tag, double delta);

    double value(Symbol symbol) const;

private:
    struct Entry {
        bool basic = false;
        Row row;
        std::vector<Symbol> column;
    };

    struct Level {
        double priority;
        int users;
        Row row;
    };

    bool isBasic(Symbol s) const { return entries_[s.id].basic; }
    Row& rowOf(Symbol s) { return entries_[s.id].row; }

    // Notes that basic's row now mentions symbol.
    void addToColumn(Symbol symbol, Symbol basic);
    void addRow(Symbol basic, Row row);
    Row removeRow(Symbol basic);
    void substitute(Symbol symbol, const Row& row);
    void pivot(Symbol entering, Symbol leaving);

    Symbol chooseSubject(const Row& row, const Tag& tag) const;
    bool addWithArtificialVariable(Row row);
    // Pivots while entering() names a symbol.
    template <class Entering> void optimize(Entering entering);
    void optimize();
    void dualOptimize();
    // The lowest id whose objective coefficient is lexicographically negative, or none.
    Symbol enteringSymbol();
    // The symbol of that id if its objective coefficient is lexicographically negative.
    Symbol lowersObjective(std::uint32_t id) const;
    Symbol leavingSymbol(Symbol entering);
    Symbol markerLeavingSymbol(Symbol marker);
    Symbol dualEnteringSymbol(const Row& row) const;
    bool dualRatioLess(Symbol a, double ca, Symbol b, double cb) const;
    Symbol takeInfeasible();

    // The objective row of a priority, created empty when new.
    Level& levelFor(double priority);
    void addErrorsToObjective(const Tag& tag, Row& objective, double sign);
    // Notes that the objective coefficients of the row's symbols changed.
    void objectiveChanged(const Row& row);

    std::vector<Entry> entries_;
    // Lowest first, so a rejected constraint leaves later ids as they would have been.
    std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, std::greater<>> freeIds_;
    std::vector<Level> levels_; // highest priority first
    // Ids whose objective coefficients changed since the objective was last found optimal:
    // only they can enter, so finding the entering symbol needs no scan of the whole objective.
    std::vector<std::uint32_t> objectiveChanges_;
    std::optional<Row> artificial_;   // phase-one objective while one is running
    std::vector<Symbol> infeasible_;  // restricted rows that went negative
    std::vector<Symbol> substituted_; // the column substitute() works through
    bool logPivots_ = false;
    std::vector<std::pair<Symbol, Symbol>> pivotLog_; // (entering, leaving)
};

} // namespace layout
