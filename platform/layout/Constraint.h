#pragma once

#include "platform/layout/Expression.h"
#include "platform/layout/Strength.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>

namespace layout {

enum class Relation { Equal, LessOrEqual, GreaterOrEqual };

// "lhs relation rhs" at a strength: a cheap, immutable handle; copies name the same constraint.
class Constraint {
public:
    Constraint(const Expression& lhs, Relation relation, const Expression& rhs,
               Strength strength = Strength::required());

    // lhs - rhs, related to 0.
    const Expression& expression() const { return data_->expression; }
    Relation relation() const { return data_->relation; }
    Strength strength() const { return data_->strength; }
    // Unique per constraint and increasing in creation order.
    std::uint64_t id() const { return data_->id; }

    friend bool operator==(const Constraint& a, const Constraint& b) { return a.id() == b.id(); }
    friend std::strong_ordering operator<=>(const Constraint& a, const Constraint& b) {
        return a.id() <=> b.id();
    }

private:
    struct Data {
        std::uint64_t id;
        Expression expression;
        Relation relation;
        Strength strength;
    };

    std::shared_ptr<const Data> data_;
};

} // namespace layout

template <> struct std::hash<layout::Constraint> {
    std::size_t operator()(const layout::Constraint& c) const noexcept {
        return std::hash<std::uint64_t>{}(c.id());
    }
};
