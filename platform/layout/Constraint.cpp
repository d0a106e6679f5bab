#include "platform/layout/Constraint.h"

#include <atomic>

namespace layout {

namespace {
std::atomic<std::uint64_t> nextConstraintId{1};
}

Constraint::Constraint(const Expression& lhs, Relation relation, const Expression& rhs,
                       Strength strength)
    : data_(std::make_shared<const Data>(
          Data{nextConstraintId.fetch_add(1, std::memory_order_relaxed), lhs - rhs, relation,
               strength})) {}

} // namespace layout
