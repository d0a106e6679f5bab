#pragma once

#include "platform/layout/Term.h"
#include "platform/layout/Variable.h"

#include <vector>

namespace layout {

// A linear expression: sum of terms plus a constant. Built with operators: 2 * x + y - 10.
class Expression {
public:
    Expression(double constant = 0) : constant_(constant) {}
    Expression(const Variable& variable) : terms_{Term{variable, 1}} {}
    Expression(std::vector<Term> terms, double constant)
        : terms_(std::move(terms)), constant_(constant) {}

    // Terms in the order they were combined; a variable may appear more than once.
    const std::vector<Term>& terms() const { return terms_; }
    double constant() const { return constant_; }
    // The expression evaluated at the variables' current values.
    double value() const;

    Expression& operator+=(const Expression& other);
    Expression& operator-=(const Expression& other);
    Expression& operator*=(double factor);
    Expression& operator/=(double divisor);

private:
    std::vector<Term> terms_;
    double constant_ = 0;
};

Expression operator-(Expression e);
Expression operator+(Expression a, const Expression& b);
Expression operator-(Expression a, const Expression& b);
Expression operator*(Expression e, double factor);
Expression operator*(double factor, Expression e);
Expression operator/(Expression e, double divisor);

} // namespace layout
