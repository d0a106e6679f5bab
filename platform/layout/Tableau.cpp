#include "platform/layout/Tableau.h"

#include <algorithm>
#include <limits>

namespace layout {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
// The capacity a column gets with its first row.
constexpr std::size_t columnStart = 8;

void eraseFrom(std::vector<Symbol>& column, Symbol symbol) {
    auto it = std::find(column.begin(), column.end(), symbol);
    if (it != column.end()) {
        *it = column.back();
        column.pop_back();
    }
}

bool allDummies(const Row& row) {
    return std::all_of(row.cells().begin(), row.cells().end(),
                       [](const Row::Cell& c) { return c.symbol.isDummy(); });
}

// The symbol to make basic in a row that has no better subject: the first that is not a dummy,
// dummies only if nothing else is there.
Symbol basicCandidate(const Row& row) {
    auto it = std::find_if(row.cells().begin(), row.cells().end(),
                           [](const Row::Cell& c) { return !c.symbol.isDummy(); });
    return it != row.cells().end() ? it->symbol : row.cells().front().symbol;
}

// Keeps the smallest ratio, and on equal ratios the smallest id.
void keepSmallest(double ratio, Symbol candidate, double& bestRatio, Symbol& best) {
    if (!best.valid() || ratio < bestRatio || (ratio == bestRatio && candidate.id < best.id)) {
        bestRatio = ratio;
        best = candidate;
    }
}

} // namespace

Symbol Tableau::newSymbol(Symbol::Kind kind) {
    std::uint32_t id;
    if (freeIds_.empty()) {
        id = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        id = freeIds_.top();
        freeIds_.pop();
    }
    return Symbol{id, kind};
}

void Tableau::releaseSymbol(Symbol symbol) {
    // In exact arithmetic the symbol has left every row by now; drop what rounding left behind.
    if (isBasic(symbol)) {
        removeRow(symbol);
    }
    Entry& entry = entries_[symbol.id];
    for (Symbol basic : entry.column) {
        rowOf(basic).take(symbol);
    }
    entry.column.clear();
    for (Level& level : levels_) {
        level.row.take(symbol);
    }
    freeIds_.push(symbol.id);
}

std::optional<Tag> Tableau::add(const Row& row, Relation relation, Strength strength) {
    // Room for every cell the basic symbols' rows bring in, the marker and the error.
    std::size_t size = row.cells().size() + 2;
    for (const Row::Cell& cell : row.cells()) {
        if (isBasic(cell.symbol)) {
            size += rowOf(cell.symbol).cells().size();
        }
    }
    Row r(row.constant());
    r.reserve(size);
    for (const Row::Cell& cell : row.cells()) {
        if (isBasic(cell.symbol)) {
            r.insert(rowOf(cell.symbol), cell.coefficient);
        } else {
            r.insert(cell.symbol, cell.coefficient);
        }
    }

    Tag tag;
    tag.strength = strength;
    const bool required = strength.isRequired();
    if (relation == Relation::Equal) {
        if (required) {
            tag.marker = newSymbol(Symbol::Kind::Dummy);
            r.insert(tag.marker, 1.0);
        } else {
            // r = marker - other: suggest() relies on these signs.
            tag.marker = newSymbol(Symbol::Kind::Error);
            tag.other = newSymbol(Symbol::Kind::Error);
            r.insert(tag.marker, -1.0);
            r.insert(tag.other, 1.0);
        }
    } else {
        // r <= 0 becomes r + slack = 0, r >= 0 becomes r - slack = 0; the error pays for a miss.
        const double sign = relation == Relation::LessOrEqual ? 1.0 : -1.0;
        tag.marker = newSymbol(Symbol::Kind::Slack);
        r.insert(tag.marker, sign);
        if (!required) {
            tag.other = newSymbol(Symbol::Kind::Error);
            r.insert(tag.other, -sign);
        }
    }
    if (r.constant() < 0) {
        r.reverseSign();
    }

    auto reject = [&] {
        releaseSymbol(tag.marker);
        if (tag.other.valid()) {
            releaseSymbol(tag.other);
        }
        return std::nullopt;
    };
    Symbol subject = chooseSubject(r, tag);
    if (!subject.valid() && allDummies(r)) {
        // Only required equalities are left: the constraint is redundant or contradicts them.
        if (!Row::nearZero(r.constant())) {
            return reject();
        }
        subject = tag.marker;
    }
    if (!subject.valid()) {
        if (!addWithArtificialVariable(std::move(r))) {
            return reject();
        }
    } else {
        r.solveFor(subject);
        substitute(subject, r);
        addRow(subject, std::move(r));
    }

    if (!required) {
        Level& level = levelFor(strength.priority());
        ++level.users;
        addErrorsToObjective(tag, level.row, 1.0);
    }
    optimize();
    infeasible_.clear();
    return tag;
}

void Tableau::remove(const Tag& tag) {
    // The errors leave the objective before any pivot, so the pivots keep it consistent.
    if (!tag.strength.isRequired()) {
        Level& level = levelFor(tag.strength.priority());
        addErrorsToObjective(tag, level.row, -1.0);
        if (--level.users == 0) {
            // What rounding left in the dropped row no longer decides its symbols.
            objectiveChanged(level.row);
            std::erase_if(levels_, [&](const Level& l) { return l.users == 0; });
        }
    }
    // Bring the marker into the basis, then drop its row: that drops the constraint.
    if (isBasic(tag.marker)) {
        removeRow(tag.marker);
    } else if (const Symbol leaving = markerLeavingSymbol(tag.marker); leaving.valid()) {
        Row row = removeRow(leaving);
        row.solveFor(leaving, tag.marker);
        substitute(tag.marker, row);
    }
    releaseSymbol(tag.marker);
    if (tag.other.valid()) {
        releaseSymbol(tag.other);
    }
    optimize();
    infeasible_.clear();
}

void Tableau::suggest(const Tag& tag, double delta) {
    // The equality was added as expr - marker + other = 0, so moving its constant by delta is
    // the same as replacing marker by marker + delta (or other by other - delta).
    auto shift = [&](Symbol basic, double amount) {
        Row& row = rowOf(basic);
        row.addConstant(amount);
        if (!basic.isExternal() && row.constant() < -Row::epsilon) {
            infeasible_.push_back(basic);
        }
    };
    if (isBasic(tag.marker)) {
        shift(tag.marker, -delta);
    } else if (isBasic(tag.other)) {
        shift(tag.other, delta);
    } else {
        for (Symbol basic : entries_[tag.marker.id].column) {
            shift(basic, rowOf(basic).coefficientFor(tag.marker) * delta);
        }
    }
    dualOptimize();
}

double Tableau::value(Symbol symbol) const {
    const Entry& entry = entries_[symbol.id];
    return entry.basic ? entry.row.constant() : 0.0;
}

void Tableau::addToColumn(Symbol symbol, Symbol basic) {
    std::vector<Symbol>& column = entries_[symbol.id].column;
    if (column.capacity() == 0) {
        // Most columns reach a few rows: one allocation instead of several small ones.
        column.reserve(columnStart);
    }
    column.push_back(basic);
}

void Tableau::addRow(Symbol basic, Row row) {
    for (const Row::Cell& cell : row.cells()) {
        addToColumn(cell.symbol, basic);
    }
    Entry& entry = entries_[basic.id];
    entry.basic = true;
    entry.row = std::move(row);
}

Row Tableau::removeRow(Symbol basic) {
    Entry& entry = entries_[basic.id];
    entry.basic = false;
    Row row = std::move(entry.row);
    entry.row = Row();
    for (const Row::Cell& cell : row.cells()) {
        eraseFrom(entries_[cell.symbol.id].column, basic);
    }
    return row;
}

void Tableau::substitute(Symbol symbol, const Row& row) {
    // The symbol leaves every row; the buffer its column is worked through in is reused.
    std::vector<Symbol>& column = substituted_;
    column.swap(entries_[symbol.id].column);
    for (Symbol basic : column) {
        Row& target = rowOf(basic);
        const double coefficient = target.take(symbol);
        target.insert(row, coefficient, [&](Symbol s, bool appeared) {
            if (appeared) {
                addToColumn(s, basic);
            } else {
                eraseFrom(entries_[s.id].column, basic);
            }
        });
        if (!basic.isExternal() && target.constant() < -Row::epsilon) {
            infeasible_.push_back(basic);
        }
    }
    column.clear();
    auto substituteInto = [&](Row& objective) {
        const double coefficient = objective.take(symbol);
        if (coefficient != 0) {
            objective.insert(row, coefficient);
        }
        return coefficient != 0;
    };
    bool objectiveMoved = false;
    for (Level& level : levels_) {
        objectiveMoved = substituteInto(level.row) || objectiveMoved;
    }
    if (objectiveMoved) {
        objectiveChanged(row);
    }
    if (artificial_) {
        substituteInto(*artificial_);
    }
}

void Tableau::pivot(Symbol entering, Symbol leaving) {
    Row row = removeRow(leaving);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    addRow(entering, std::move(row));
    if (logPivots_) {
        pivotLog_.emplace_back(entering, leaving);
    }
}

Symbol Tableau::chooseSubject(const Row& row, const Tag& tag) const {
    // An external symbol leaves the restricted rows alone; the one in fewest rows costs the
    // fewest substitutions.
    Symbol best;
    std::size_t bestUses = 0;
    for (const Row::Cell& cell : row.cells()) {
        if (!cell.symbol.isExternal()) {
            continue;
        }
        const std::size_t uses = entries_[cell.symbol.id].column.size();
        if (!best.valid() || uses < bestUses) {
            best = cell.symbol;
            bestUses = uses;
        }
    }
    if (best.valid()) {
        return best;
    }
    // Else a new slack or error with a negative coefficient: the constant is >= 0, so it starts
    // feasible, and being new it appears in no other row.
    for (Symbol s : {tag.marker, tag.other}) {
        if ((s.kind == Symbol::Kind::Slack || s.kind == Symbol::Kind::Error) &&
            row.coefficientFor(s) < 0) {
            return s;
        }
    }
    return {};
}

template <class Entering> void Tableau::optimize(Entering entering) {
    for (Symbol symbol = entering(); symbol.valid(); symbol = entering()) {
        const Symbol leaving = leavingSymbol(symbol);
        if (!leaving.valid()) {
            // Unbounded: cannot happen, every objective term is an error bounded below by 0.
            return;
        }
        pivot(symbol, leaving);
    }
}

bool Tableau::addWithArtificialVariable(Row row) {
    // Phase one: minimise an artificial variable equal to the row. The row can join the tableau
    // exactly when that minimum is 0.
    auto lowers = [](const Row::Cell& c) { return c.coefficient < 0 && !c.symbol.isDummy(); };
    if (std::none_of(row.cells().begin(), row.cells().end(), lowers)) {
        // Nothing can lower the artificial variable, so phase one would end where it starts:
        // the row's constant is its minimum.
        if (!Row::nearZero(row.constant())) {
            return false;
        }
        const Symbol entering = basicCandidate(row);
        row.solveFor(entering);
        substitute(entering, row);
        addRow(entering, std::move(row));
        return true;
    }
    const Symbol artificial = newSymbol(Symbol::Kind::Slack);
    artificial_ = row;
    addRow(artificial, std::move(row));
    logPivots_ = true;
    optimize([this, lowers] {
        const auto& cells = artificial_->cells();
        auto it = std::find_if(cells.begin(), cells.end(), lowers);
        return it != cells.end() ? it->symbol : Symbol();
    });
    logPivots_ = false;
    const bool satisfiable = Row::nearZero(artificial_->constant());
    artificial_.reset();
    if (!satisfiable) {
        // The artificial variable never left the basis; undoing the pivots restores the basis
        // and with it every value.
        for (auto it = pivotLog_.rbegin(); it != pivotLog_.rend(); ++it) {
            pivot(it->second, it->first);
        }
        pivotLog_.clear();
        removeRow(artificial);
        releaseSymbol(artificial);
        return false;
    }
    pivotLog_.clear();
    if (isBasic(artificial)) {
        // Still basic at value 0: swap it for any symbol of its row. The constraint's marker is
        // always there, so the row is not empty; dummies only if nothing else is left.
        Row r = removeRow(artificial);
        const Symbol entering = basicCandidate(r);
        r.solveFor(artificial, entering);
        substitute(entering, r);
        addRow(entering, std::move(r));
    }
    releaseSymbol(artificial);
    return true;
}

void Tableau::optimize() {
    optimize([this] { return enteringSymbol(); });
}

Symbol Tableau::enteringSymbol() {
    // The objective was optimal when the list was last emptied, so a symbol left off it still
    // cannot enter.
    std::sort(objectiveChanges_.begin(), objectiveChanges_.end());
    objectiveChanges_.erase(std::unique(objectiveChanges_.begin(), objectiveChanges_.end()),
                            objectiveChanges_.end());
    for (auto it = objectiveChanges_.begin(); it != objectiveChanges_.end(); ++it) {
        if (const Symbol entering = lowersObjective(*it); entering.valid()) {
            objectiveChanges_.erase(objectiveChanges_.begin(), it);
            return entering;
        }
    }
    objectiveChanges_.clear();
    return {};
}

Symbol Tableau::lowersObjective(std::uint32_t id) const {
    // Negative at some level and zero at every level above it.
    for (const Level& level : levels_) {
        const Row::Cell* cell = level.row.find(id);
        if (!cell) {
            continue;
        }
        if (cell->symbol.isDummy()) {
            return {};
        }
        if (cell->coefficient < 0) {
            return cell->symbol;
        }
        if (!Row::nearZero(cell->coefficient)) {
            return {};
        }
    }
    return {};
}

Symbol Tableau::leavingSymbol(Symbol entering) {
    // Ratio test over the restricted rows the entering symbol decreases.
    Symbol best;
    double bestRatio = infinity;
    for (Symbol basic : entries_[entering.id].column) {
        if (basic.isExternal()) {
            continue;
        }
        const Row& row = rowOf(basic);
        const double coefficient = row.coefficientFor(entering);
        if (coefficient < 0) {
            keepSmallest(-row.constant() / coefficient, basic, bestRatio, best);
        }
    }
    return best;
}

Symbol Tableau::markerLeavingSymbol(Symbol marker) {
    // A restricted row the marker decreases, else one it increases, each by the smallest ratio
    // so the other rows stay feasible; else an unrestricted row.
    Symbol decreasing;
    Symbol increasing;
    Symbol unrestricted;
    double decreasingRatio = infinity;
    double increasingRatio = infinity;
    double unused = 0;
    for (Symbol basic : entries_[marker.id].column) {
        const Row& row = rowOf(basic);
        const double coefficient = row.coefficientFor(marker);
        if (basic.isExternal()) {
            keepSmallest(0, basic, unused, unrestricted);
        } else if (coefficient < 0) {
            keepSmallest(-row.constant() / coefficient, basic, decreasingRatio, decreasing);
        } else {
            keepSmallest(row.constant() / coefficient, basic, increasingRatio, increasing);
        }
    }
    return decreasing.valid() ? decreasing : increasing.valid() ? increasing : unrestricted;
}

void Tableau::dualOptimize() {
    for (Symbol leaving = takeInfeasible(); leaving.valid(); leaving = takeInfeasible()) {
        const Symbol entering = dualEnteringSymbol(rowOf(leaving));
        // Only non-required constants move here, so a feasible point exists and this finds one.
        if (entering.valid()) {
            pivot(entering, leaving);
        }
    }
}

Symbol Tableau::takeInfeasible() {
    std::erase_if(infeasible_,
                  [&](Symbol s) { return !isBasic(s) || rowOf(s).constant() >= -Row::epsilon; });
    if (infeasible_.empty()) {
        return {};
    }
    const Symbol lowest = *std::min_element(infeasible_.begin(), infeasible_.end(),
                                            [](Symbol a, Symbol b) { return a.id < b.id; });
    std::erase(infeasible_, lowest);
    return lowest;
}

Symbol Tableau::dualEnteringSymbol(const Row& row) const {
    // Among the symbols that raise the row, the one with the lowest objective cost per unit, so
    // the objective stays optimal.
    Symbol best;
    double bestCoefficient = 0;
    for (const Row::Cell& cell : row.cells()) {
        if (cell.coefficient <= 0 || cell.symbol.isDummy()) {
            continue;
        }
        if (!best.valid() || dualRatioLess(cell.symbol, cell.coefficient, best, bestCoefficient)) {
            best = cell.symbol;
            bestCoefficient = cell.coefficient;
        }
    }
    return best;
}

bool Tableau::dualRatioLess(Symbol a, double ca, Symbol b, double cb) const {
    for (const Level& level : levels_) {
        const double ra = level.row.coefficientFor(a) / ca;
        const double rb = level.row.coefficientFor(b) / cb;
        if (ra < rb - Row::epsilon) {
            return true;
        }
        if (ra > rb + Row::epsilon) {
            return false;
        }
    }
    return a.id < b.id;
}

Tableau::Level& Tableau::levelFor(double priority) {
    auto it = std::lower_bound(levels_.begin(), levels_.end(), priority,
                               [](const Level& l, double p) { return l.priority > p; });
    if (it == levels_.end() || it->priority != priority) {
        it = levels_.insert(it, Level{priority, 0, Row()});
    }
    return *it;
}

void Tableau::addErrorsToObjective(const Tag& tag, Row& objective, double sign) {
    for (Symbol s : {tag.marker, tag.other}) {
        if (s.kind != Symbol::Kind::Error) {
            continue;
        }
        if (isBasic(s)) {
            objective.insert(rowOf(s), sign);
            objectiveChanged(rowOf(s));
        } else {
            objective.insert(s, sign);
            objectiveChanges_.push_back(s.id);
        }
    }
}

void Tableau::objectiveChanged(const Row& row) {
    for (const Row::Cell& cell : row.cells()) {
        objectiveChanges_.push_back(cell.symbol.id);
    }
    // Between optimisations (suggestions only) the list is kept to the ids there are.
    if (objectiveChanges_.size() > 2 * entries_.size()) {
        std::sort(objectiveChanges_.begin(), objectiveChanges_.end());
        objectiveChanges_.erase(std::unique(objectiveChanges_.begin(), objectiveChanges_.end()),
                                objectiveChanges_.end());
    }
}

} // namespace layout
