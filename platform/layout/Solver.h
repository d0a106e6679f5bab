#pragma once

#include "platform/layout/Constraint.h"
#include "platform/layout/SolverResult.h"
#include "platform/layout/Strength.h"
#include "platform/layout/Tableau.h"
#include "platform/layout/Tag.h"
#include "platform/layout/Variable.h"

#include <unordered_map>

namespace layout {

// An incremental linear constraint solver of the Cassowary kind: required constraints always
// hold, non-required ones are met as well as their priorities allow.
//
// Every operation re-optimises from the current solution. The same sequence of operations
// always gives the same values. Where the constraints leave freedom the answer is a vertex of
// the feasible region: variables the constraints leave free are 0, and which ones those are is
// fixed by the order in which variables and constraints were added.
class Solver {
public:
    SolverResult addConstraint(const Constraint& constraint);
    SolverResult removeConstraint(const Constraint& constraint);
    // Removes old and adds replacement (e.g. the same constraint with another constant). If
    // replacement cannot be added, old is put back and the error returned.
    SolverResult replaceConstraint(const Constraint& old, const Constraint& replacement);
    bool hasConstraint(const Constraint& constraint) const;

    // Makes variable suggestible at a non-required strength. Until the first suggestion it is
    // held at the value it has now.
    SolverResult addEditVariable(const Variable& variable, Strength strength);
    SolverResult removeEditVariable(const Variable& variable);
    bool hasEditVariable(const Variable& variable) const;
    SolverResult suggestValue(const Variable& variable, double value);

    // Writes the current solution into every variable the constraints mention. Variables the
    // solver no longer knows keep their last value.
    void updateVariables();
    // Forgets every constraint and edit variable.
    void reset();

private:
    struct VariableEntry {
        Symbol symbol;
        int uses = 0;
    };

    struct Edit {
        Constraint constraint;
        Tag tag;
        double constant;
    };

    SolverResult insert(const Constraint& constraint, Tag& tag);
    void erase(const Constraint& constraint, const Tag& tag);
    Symbol acquire(const Variable& variable);
    void release(const Expression& expression);

    Tableau tableau_;
    Row row_; // the row insert() builds, kept for its buffer
    std::unordered_map<Variable, VariableEntry> variables_;
    std::unordered_map<Constraint, Tag> constraints_;
    std::unordered_map<Variable, Edit> edits_;
};

} // namespace layout
