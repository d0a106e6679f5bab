#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>

namespace layout {

// A solver unknown: a cheap handle; copies name the same variable, which the solver writes.
class Variable {
public:
    // A new variable with value 0.
    Variable();

    double value() const { return data_->value; }
    // Unique per variable and increasing in creation order.
    std::uint64_t id() const { return data_->id; }

    friend bool operator==(const Variable& a, const Variable& b) { return a.id() == b.id(); }
    friend std::strong_ordering operator<=>(const Variable& a, const Variable& b) {
        return a.id() <=> b.id();
    }

private:
    friend class Solver;

    struct Data {
        std::uint64_t id;
        double value;
    };

    void setValue(double value) const { data_->value = value; }

    std::shared_ptr<Data> data_;
};

} // namespace layout

template <> struct std::hash<layout::Variable> {
    std::size_t operator()(const layout::Variable& v) const noexcept {
        return std::hash<std::uint64_t>{}(v.id());
    }
};
