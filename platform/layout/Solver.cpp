/*
 * Solver maps each Variable to a tableau symbol with a use count, each constraint to its tableau
 * tag, and each edit variable to its edit constraint. insert turns a constraint's expression into
 * a row of symbols through acquire and passes it to the tableau. If the tableau rejects it,
 * release undoes those acquisitions. erase removes the tag from the tableau first and then
 * releases the symbols. Suggestions send the tableau only the change from an edit's last constant.
 */
#include "platform/layout/Solver.h"

#include <cmath>

namespace layout {

namespace {

bool isFinite(const Expression& expression) {
    if (!std::isfinite(expression.constant())) {
        return false;
    }
    for (const Term& term : expression.terms()) {
        if (!std::isfinite(term.coefficient)) {
            return false;
        }
    }
    return true;
}

} // namespace

SolverResult Solver::addConstraint(const Constraint& constraint) {
    // Checked before insert, so a duplicate never acquires symbols.
    if (constraints_.contains(constraint)) {
        return SolverResult::DuplicateConstraint;
    }
    Tag tag;
    const SolverResult result = insert(constraint, tag);
    if (result == SolverResult::Ok) {
        // The tag is stored only on success; a failed insert has already released what it
        // acquired.
        constraints_.emplace(constraint, tag);
    }
    return result;
}

SolverResult Solver::removeConstraint(const Constraint& constraint) {
    auto it = constraints_.find(constraint);
    if (it == constraints_.end()) {
        return SolverResult::UnknownConstraint;
    }
    // The tag is copied out because erasing the map entry invalidates it.
    const Tag tag = it->second;
    constraints_.erase(it);
    erase(constraint, tag);
    return SolverResult::Ok;
}

SolverResult Solver::replaceConstraint(const Constraint& old, const Constraint& replacement) {
    if (!constraints_.contains(old)) {
        return SolverResult::UnknownConstraint;
    }
    // A replacement equal to old is allowed, since old is removed before it is added.
    if (replacement != old && constraints_.contains(replacement)) {
        return SolverResult::DuplicateConstraint;
    }
    (void)removeConstraint(old);
    const SolverResult result = addConstraint(replacement);
    if (result != SolverResult::Ok) {
        // Cannot fail: the system held old a moment ago.
        (void)addConstraint(old);
    }
    return result;
}

bool Solver::hasConstraint(const Constraint& constraint) const {
    return constraints_.contains(constraint);
}

SolverResult Solver::addEditVariable(const Variable& variable, Strength strength) {
    if (edits_.contains(variable)) {
        return SolverResult::DuplicateEditVariable;
    }
    if (strength.isRequired()) {
        return SolverResult::RequiredEditStrength;
    }
    const double value = variable.value();
    // Holds the variable at its current value; that value becomes edit.constant, the base for
    // later suggestion deltas.
    Constraint constraint(variable, Relation::Equal, value, strength);
    Tag tag;
    const SolverResult result = insert(constraint, tag);
    if (result == SolverResult::Ok) {
        edits_.emplace(variable, Edit{std::move(constraint), tag, value});
    }
    return result;
}

SolverResult Solver::removeEditVariable(const Variable& variable) {
    auto it = edits_.find(variable);
    if (it == edits_.end()) {
        return SolverResult::UnknownEditVariable;
    }
    // Moved out before the entry is erased, so erase() still has the constraint and tag.
    const Edit edit = std::move(it->second);
    edits_.erase(it);
    erase(edit.constraint, edit.tag);
    return SolverResult::Ok;
}

bool Solver::hasEditVariable(const Variable& variable) const {
    return edits_.contains(variable);
}

SolverResult Solver::suggestValue(const Variable& variable, double value) {
    if (!std::isfinite(value)) {
        return SolverResult::NonFiniteValue;
    }
    auto it = edits_.find(variable);
    if (it == edits_.end()) {
        return SolverResult::UnknownEditVariable;
    }
    Edit& edit = it->second;
    // Example: constant 10 and value 15 give delta 5. The stored constant becomes 15, so a later
    // suggestion of 12 sends -3.
    const double delta = value - edit.constant;
    edit.constant = value;
    tableau_.suggest(edit.tag, delta);
    return SolverResult::Ok;
}

void Solver::updateVariables() {
    for (const auto& [variable, entry] : variables_) {
        // + 0.0 turns -0 into 0.
        variable.setValue(tableau_.value(entry.symbol) + 0.0);
    }
}

void Solver::reset() {
    // A new tableau restarts symbol ids, so every map holding old symbols or tags must be cleared
    // too.
    tableau_ = Tableau();
    variables_.clear();
    constraints_.clear();
    edits_.clear();
}

SolverResult Solver::insert(const Constraint& constraint, Tag& tag) {
    const Expression& expression = constraint.expression();
    if (!isFinite(expression)) {
        return SolverResult::NonFiniteValue;
    }
    // Reuses row_'s buffer; reset drops the cells of the previous constraint. Repeated terms of
    // one variable add into a single cell.
    Row& row = row_;
    row.reset(expression.constant());
    for (const Term& term : expression.terms()) {
        // Each term counts as one use, repeats included, matching the per-term decrements in
        // release.
        row.insert(acquire(term.variable), term.coefficient);
    }
    std::optional<Tag> added = tableau_.add(row, constraint.relation(), constraint.strength());
    if (!added) {
        release(expression);
        return SolverResult::Unsatisfiable;
    }
    tag = *added;
    return SolverResult::Ok;
}

void Solver::erase(const Constraint& constraint, const Tag& tag) {
    tableau_.remove(tag);
    release(constraint.expression());
}

Symbol Solver::acquire(const Variable& variable) {
    // operator[] creates an entry with zero uses the first time a variable is seen; only that
    // first use creates a new External symbol.
    VariableEntry& entry = variables_[variable];
    if (entry.uses++ == 0) {
        entry.symbol = tableau_.newSymbol(Symbol::Kind::External);
    }
    return entry.symbol;
}

void Solver::release(const Expression& expression) {
    for (const Term& term : expression.terms()) {
        auto it = variables_.find(term.variable);
        // The find relies on every term having been acquired by insert. The last use frees the
        // symbol id for reuse.
        if (--it->second.uses == 0) {
            tableau_.releaseSymbol(it->second.symbol);
            variables_.erase(it);
        }
    }
}

} // namespace layout
