/*
 * Combines linear expressions by appending term lists and adjusting the constant, never merging
 * terms of the same variable. The free operators copy their left operand and reuse the compound
 * ones.
 */
#include "platform/layout/Expression.h"

namespace layout {

double Expression::value() const {
    double sum = constant_;
    for (const Term& t : terms_) {
        // A variable listed twice adds its value once per term.
        sum += t.coefficient * t.variable.value();
    }
    return sum;
}

Expression& Expression::operator+=(const Expression& other) {
    // Terms are appended, not merged: x + x keeps two entries of coefficient 1.
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    constant_ += other.constant_;
    return *this;
}

Expression& Expression::operator-=(const Expression& other) {
    // One append, which grows the buffer at most once, then the new terms change sign.
    const std::size_t start = terms_.size();
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    for (std::size_t i = start; i < terms_.size(); ++i) {
        terms_[i].coefficient = -terms_[i].coefficient;
    }
    constant_ -= other.constant_;
    return *this;
}

Expression& Expression::operator*=(double factor) {
    for (Term& t : terms_) {
        t.coefficient *= factor;
    }
    constant_ *= factor;
    return *this;
}

Expression& Expression::operator/=(double divisor) {
    for (Term& t : terms_) {
        t.coefficient /= divisor;
    }
    constant_ /= divisor;
    return *this;
}

Expression operator-(Expression e) {
    return e *= -1.0;
}
Expression operator+(Expression a, const Expression& b) {
    return a += b;
}
Expression operator-(Expression a, const Expression& b) {
    return a -= b;
}
Expression operator*(Expression e, double factor) {
    return e *= factor;
}
// 2 * x converts x to one term of coefficient 1, then scales it to 2.
Expression operator*(double factor, Expression e) {
    return e *= factor;
}
Expression operator/(Expression e, double divisor) {
    return e /= divisor;
}

} // namespace layout
