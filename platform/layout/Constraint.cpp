/*
 * Builds a constraint as one immutable shared record holding a fresh id and lhs minus rhs.
 */
#include "platform/layout/Constraint.h"

#include <atomic>

namespace layout {

namespace {

// Relaxed is enough: fetch_add alone makes each id distinct, also across threads.
std::atomic<std::uint64_t> nextConstraintId{1};

// lhs - rhs in a buffer allocated once.
Expression difference(const Expression& lhs, const Expression& rhs) {
    std::vector<Term> terms;
    terms.reserve(lhs.terms().size() + rhs.terms().size());
    terms.insert(terms.end(), lhs.terms().begin(), lhs.terms().end());
    for (const Term& t : rhs.terms()) {
        terms.push_back(Term{t.variable, -t.coefficient});
    }
    // x >= y + 10 becomes terms x·1 and y·-1 with constant 0 - 10 = -10, related to 0 by >=.
    return Expression(std::move(terms), lhs.constant() - rhs.constant());
}

} // namespace

Constraint::Constraint(const Expression& lhs, Relation relation, const Expression& rhs,
                       Strength strength)
    : data_(std::make_shared<const Data>(
          Data{nextConstraintId.fetch_add(1, std::memory_order_relaxed), difference(lhs, rhs),
               relation, strength})) {}

} // namespace layout
