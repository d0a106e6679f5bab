/*
 * Checks that arithmetic on variables builds expressions whose value() matches hand-computed
 * numbers. A solver pins x to 2 and y to 3 with required equalities. Each table entry is then
 * evaluated against its expected result.
 */
#include "platform/layout/Expression.h"

#include "platform/layout/Solver.h"

#include <gtest/gtest.h>

namespace layout {
namespace {

TEST(ExpressionTest, OperatorsEvaluateAtVariableValues) {
    Variable x;
    Variable y;
    Solver solver;
    ASSERT_EQ(solver.addConstraint(Constraint(x, Relation::Equal, 2)), SolverResult::Ok);
    ASSERT_EQ(solver.addConstraint(Constraint(y, Relation::Equal, 3)), SolverResult::Ok);
    // Values are read only after updateVariables, so every expression below sees x = 2 and y = 3.
    solver.updateVariables();

    struct Case {
        const char* name;
        Expression expression;
        double expected;
    };
    // Worked example: -(x - y + 1) / 2 is -(2 - 3 + 1) / 2 = 0, and x / 3 * 3 returns exactly 2.
    const Case cases[] = {
        {"x", x, 2},
        {"x + 10", x + 10, 12},
        {"10 + x", 10 + x, 12},
        {"x - 10", x - 10, -8},
        {"10 - x", 10 - x, 8},
        {"2 * x", 2 * x, 4},
        {"x * 2", x * 2, 4},
        {"x / 4", x / 4, 0.5},
        {"-x", -x, -2},
        {"x + y", x + y, 5},
        {"x - y", x - y, -1},
        {"x + x", x + x, 4},
        {"(x + y) * 2 - 3", (x + y) * 2 - 3, 7},
        {"-(x - y + 1) / 2", -(x - y + 1) / 2, 0},
        {"x / 3 * 3", x / 3 * 3, 2},
        {"constant", Expression(7), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.expression.value(), c.expected);
    }
}

} // namespace
} // namespace layout
