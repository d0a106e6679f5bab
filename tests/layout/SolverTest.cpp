/*
 * Checks the layout constraint solver by adding constraints over a few variables, calling
 * updateVariables, and comparing each variable's value with the expected one within kTolerance.
 * The table-driven test builds each case's constraints through a Build lambda over fresh Vars and
 * a fresh Solver. The removal fixture solves a small row once and keeps that answer, and its tests
 * compare against it after adding, removing or replacing constraints. Further tests cover
 * thousands of replacements, variables that leave the solver, and reset.
 */
#include "platform/layout/Solver.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace layout {
namespace {

// Room for floating-point error in the solver's arithmetic; every expected value here is a whole
// number or an exact half.
constexpr double kTolerance = 1e-9;

// Three fresh variables per case; a variable no constraint mentions is expected to read 0, as y
// and z do in the "equality" case.
struct Vars {
    Variable x;
    Variable y;
    Variable z;
};

using Build = std::function<std::vector<Constraint>(const Vars&)>;

// eq, le and ge default to required strength, so a constraint is non-required only where a case
// passes a strength.
Constraint eq(const Expression& a, const Expression& b, Strength s = Strength::required()) {
    return Constraint(a, Relation::Equal, b, s);
}
Constraint le(const Expression& a, const Expression& b, Strength s = Strength::required()) {
    return Constraint(a, Relation::LessOrEqual, b, s);
}
Constraint ge(const Expression& a, const Expression& b, Strength s = Strength::required()) {
    return Constraint(a, Relation::GreaterOrEqual, b, s);
}

// ASSERT_EQ returns only from this helper, so a rejected constraint stops the adding but not the
// calling test.
void addAll(Solver& solver, const std::vector<Constraint>& constraints) {
    for (const Constraint& c : constraints) {
        ASSERT_EQ(solver.addConstraint(c), SolverResult::Ok);
    }
}

TEST(SolverTest, SolvesEqualitiesAndInequalities) {
    struct Case {
        const char* name;
        Build build;
        double x, y, z;
    };
    // By the StrengthTest cases, 1 is the lowest priority on the scale, and 500 lies between
    // defaultLow (250) and defaultHigh (750).
    const Strength weak(1);
    const Strength medium(500);
    const std::vector<Case> cases = {
        {"equality", [](const Vars& v) { return std::vector{eq(v.x, 10)}; }, 10, 0, 0},
        {"negative", [](const Vars& v) { return std::vector{eq(v.x, -5)}; }, -5, 0, 0},
        {"sum",
         [](const Vars& v) {
             // With x fixed at 10, x + y = 30 leaves y = 20.
             return std::vector{eq(v.x + v.y, 30), eq(v.x, 10)};
         },
         10, 20, 0},
        {"constants on both sides",
         [](const Vars& v) {
             // With y = 10, x + 3 = 10 - 2 gives x = 5.
             return std::vector{eq(v.x + 3, v.y - 2), eq(v.y, 10)};
         },
         5, 10, 0},
        {"scaled",
         [](const Vars& v) {
             // With y = 6, 2x = 6 + 4 gives x = 5.
             return std::vector{eq(2 * v.x, v.y + 4), eq(v.y, 6)};
         },
         5, 6, 0},
        {"divided", [](const Vars& v) { return std::vector{eq(v.x / 4, 2.5)}; }, 10, 0, 0},
        {"same variable twice", [](const Vars& v) { return std::vector{eq(v.x + v.x, 10)}; }, 5, 0,
         0},
        {"redundant equality",
         [](const Vars& v) {
             // The same required equality added twice must still return Ok, and x - y = 0 carries
             // x's 10 over to y.
             return std::vector{eq(v.x, 10), eq(v.x, 10), eq(v.x - v.y, 0)};
         },
         10, 10, 0},
        {"upper bound beats a pull",
         [&](const Vars& v) {
             // The required bound wins over the weak pull, so x stops at 5 rather than 10.
             return std::vector{le(v.x, 5), eq(v.x, 10, weak)};
         },
         5, 0, 0},
        {"lower bound beats a pull",
         [&](const Vars& v) {
             return std::vector{ge(v.x, 5), eq(v.x, 0, weak)};
         },
         5, 0, 0},
        {"pull inside bounds",
         [&](const Vars& v) {
             return std::vector{ge(v.x, 10), le(v.x, 20), eq(v.x, 15, weak)};
         },
         15, 0, 0},
        {"pull past bounds",
         [&](const Vars& v) {
             // The closest point to 30 inside [10, 20] is 20, at the upper bound.
             return std::vector{ge(v.x, 10), le(v.x, 20), eq(v.x, 30, weak)};
         },
         20, 0, 0},
        {"inequality chain",
         [&](const Vars& v) {
             // With x <= y <= z and z = 10, the pull toward 100 can raise x only to 10, and y,
             // held between x and z, must also be 10.
             return std::vector{le(v.x, v.y), le(v.y, v.z), eq(v.z, 10), eq(v.x, 100, weak)};
         },
         10, 10, 10},
        {"non-required alone",
         [&](const Vars& v) {
             // With no required constraints, each non-required one is still met exactly: y is
             // lifted from 0 to 3.
             return std::vector{eq(v.x, 7, medium), ge(v.y, 3, medium)};
         },
         7, 3, 0},
        {"pull on a sum",
         [&](const Vars& v) {
             // The required sum x + y = 10 together with x pulled to 2 leaves y = 8.
             return std::vector{eq(v.x + v.y, 10), eq(v.x, 2, Strength::defaultHigh())};
         },
         2, 8, 0},
        {"non-required inequality",
         [&](const Vars& v) {
             // The bound at 750 outranks the pull at 500, so x stops at 40.
             return std::vector{le(v.x, 40, Strength::defaultHigh()), eq(v.x, 100, medium)};
         },
         40, 0, 0},
        {"midpoint",
         [](const Vars& v) {
             // y = (20 + 60) / 2 = 40.
             return std::vector{eq(v.x, 20), eq(v.z, 60), eq(v.y, (v.x + v.z) / 2)};
         },
         20, 40, 60},
    };
    // Each case gets a new Solver and new Vars, so no constraint carries over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vars v;
        Solver solver;
        addAll(solver, c.build(v));
        // Variable values change only here and not when constraints are added.
        solver.updateVariables();
        EXPECT_NEAR(v.x.value(), c.x, kTolerance);
        EXPECT_NEAR(v.y.value(), c.y, kTolerance);
        EXPECT_NEAR(v.z.value(), c.z, kTolerance);
    }
}

// A small row of two boxes: x then a gap then the box of width w, inside 300 points.
class SolverRemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Required x >= 0 and x + w <= 300, w pulled to 100 at 250 and x pulled to 50 at 500; 50 +
        // 100 = 150 fits, so the baseline is x = 50, w = 100.
        addAll(solver, {ge(x, 0), eq(w, 100, Strength::defaultLow()), le(x + w, 300),
                        eq(x, 50, Strength(500))});
        solver.updateVariables();
        // Later tests expect these baseline values back once their extra constraints are gone.
        baseX = x.value();
        baseW = w.value();
    }

    Solver solver;
    Variable x;
    Variable w;
    double baseX = 0;
    double baseW = 0;
};

TEST_F(SolverRemovalTest, RemovingAConstraintRestoresTheEarlierAnswer) {
    ASSERT_NEAR(baseX, 50, kTolerance);
    ASSERT_NEAR(baseW, 100, kTolerance);
    struct Case {
        const char* name;
        Constraint extra;
        double x, w;
    };
    // Traced through the fixture: w = 280 forces x <= 20, so x = 20; x >= 250 leaves w <= 50; x =
    // 120 at 750 beats 500 and 220 fits; w = 290 at 750 leaves x = 10; x = 10 at 100 loses to 50
    // at 500; x + w <= 100 at 600 beats both pulls, and the cheaper change is w = 50 (250 < 500).
    const Case cases[] = {
        {"required width", eq(w, 280), 20, 280},
        {"required left bound", ge(x, 250), 250, 50},
        {"stronger pull", eq(x, 120, Strength::defaultHigh()), 120, 100},
        {"stronger width", eq(w, 290, Strength::defaultHigh()), 10, 290},
        {"weaker pull", eq(x, 10, Strength(100)), 50, 100},
        {"non-required bound", le(x + w, 100, Strength(600)), 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(solver.addConstraint(c.extra), SolverResult::Ok);
        solver.updateVariables();
        EXPECT_NEAR(x.value(), c.x, kTolerance);
        EXPECT_NEAR(w.value(), c.w, kTolerance);
        // The extra constraint is removed in the same solver before the next case, so every case
        // starts from the baseline.
        ASSERT_EQ(solver.removeConstraint(c.extra), SolverResult::Ok);
        EXPECT_FALSE(solver.hasConstraint(c.extra));
        solver.updateVariables();
        EXPECT_NEAR(x.value(), baseX, kTolerance);
        EXPECT_NEAR(w.value(), baseW, kTolerance);
    }
}

TEST_F(SolverRemovalTest, RemovalIsIndependentOfOrder) {
    // Both hold together (20 + 150 = 170 <= 300). Removing a leaves x at 20 and w back at 100;
    // removing b leaves w at 150 and x back at 50 (sum 200).
    const Constraint a = eq(w, 150);
    const Constraint b = eq(x, 20, Strength(999));
    // Both passes use one solver, so the second pass also checks that the first pass's removals
    // fully restored it.
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst);
        ASSERT_EQ(solver.addConstraint(a), SolverResult::Ok);
        ASSERT_EQ(solver.addConstraint(b), SolverResult::Ok);
        solver.updateVariables();
        EXPECT_NEAR(x.value(), 20, kTolerance);
        EXPECT_NEAR(w.value(), 150, kTolerance);
        ASSERT_EQ(solver.removeConstraint(aFirst ? a : b), SolverResult::Ok);
        solver.updateVariables();
        EXPECT_NEAR(x.value(), aFirst ? 20 : 50, kTolerance);
        EXPECT_NEAR(w.value(), aFirst ? 100 : 150, kTolerance);
        ASSERT_EQ(solver.removeConstraint(aFirst ? b : a), SolverResult::Ok);
        solver.updateVariables();
        EXPECT_NEAR(x.value(), baseX, kTolerance);
        EXPECT_NEAR(w.value(), baseW, kTolerance);
    }
}

TEST_F(SolverRemovalTest, ReplaceChangesAConstraintInPlace) {
    Constraint width = eq(w, 120);
    ASSERT_EQ(solver.addConstraint(width), SolverResult::Ok);
    for (double constant : {140.0, 200.0, 60.0}) {
        SCOPED_TRACE(constant);
        const Constraint next = eq(w, constant);
        ASSERT_EQ(solver.replaceConstraint(width, next), SolverResult::Ok);
        EXPECT_FALSE(solver.hasConstraint(width));
        EXPECT_TRUE(solver.hasConstraint(next));
        // The next replaceConstraint must name the constraint now in the solver, not the one just
        // replaced.
        width = next;
        solver.updateVariables();
        EXPECT_NEAR(w.value(), constant, kTolerance);
        // x = min(50, 300 - w); for 200 that is min(50, 100) = 50.
        EXPECT_NEAR(x.value(), std::min(50.0, 300 - constant), kTolerance);
    }
    // Wider than the row allows: the old constraint stays.
    EXPECT_EQ(solver.replaceConstraint(width, eq(w, 400)), SolverResult::Unsatisfiable);
    // w = 400 cannot meet the required x >= 0 and x + w <= 300, so the replace fails with
    // Unsatisfiable and 60 stays in force.
    EXPECT_TRUE(solver.hasConstraint(width));
    solver.updateVariables();
    EXPECT_NEAR(w.value(), 60, kTolerance);
    EXPECT_NEAR(x.value(), 50, kTolerance);
}

TEST(SolverTest, ChurnOfOneConstantKeepsTheAnswer) {
    // Thousands of replacements reuse symbol ids; the answer must not drift.
    Vars v;
    Solver solver;
    // Required: x >= 0, x + y <= 500 and z = x + y; y is pulled toward 2x + 10 at 600.
    addAll(solver, {ge(v.x, 0), le(v.x + v.y, 500), eq(v.y, 2 * v.x + 10, Strength(600)),
                    eq(v.z, v.x + v.y)});
    Constraint moving = eq(v.x, 0, Strength::defaultHigh());
    ASSERT_EQ(solver.addConstraint(moving), SolverResult::Ok);
    for (int i = 0; i < 3000; ++i) {
        // The last value is 2999 % 200 = 199. The pull on x at 750 beats y's 600, so x = 199, y is
        // capped at 500 - 199 = 301 rather than 408, and z = 500.
        const Constraint next = eq(v.x, i % 200, Strength::defaultHigh());
        ASSERT_EQ(solver.replaceConstraint(moving, next), SolverResult::Ok);
        moving = next;
    }
    solver.updateVariables();
    EXPECT_NEAR(v.x.value(), 199, kTolerance);
    EXPECT_NEAR(v.y.value(), 301, kTolerance);
    EXPECT_NEAR(v.z.value(), 500, kTolerance);
}

TEST(SolverTest, ForgottenVariablesKeepTheirLastValue) {
    Vars v;
    Solver solver;
    const Constraint c = eq(v.x, 10);
    addAll(solver, {c, eq(v.y, 4)});
    solver.updateVariables();
    // After this removal no constraint mentions x; the exact EXPECT_EQ checks that updateVariables
    // leaves its value untouched rather than recomputing it.
    ASSERT_EQ(solver.removeConstraint(c), SolverResult::Ok);
    solver.updateVariables();
    EXPECT_EQ(v.x.value(), 10);
    EXPECT_EQ(v.y.value(), 4);

    // Known again: solved again.
    addAll(solver, {eq(v.x, v.y + 1)});
    // Once x is in a constraint again it is solved: x = 4 + 1 = 5.
    solver.updateVariables();
    EXPECT_NEAR(v.x.value(), 5, kTolerance);
}

TEST(SolverTest, ResetForgetsEverything) {
    Vars v;
    Solver solver;
    const Constraint c = eq(v.x, 10);
    addAll(solver, {c});
    ASSERT_EQ(solver.addEditVariable(v.y, Strength(500)), SolverResult::Ok);
    solver.updateVariables();

    // Reset drops constraints and edit variables but leaves variables at their last values, as x's
    // 10 shows; the solver then takes new constraints.
    solver.reset();
    EXPECT_FALSE(solver.hasConstraint(c));
    EXPECT_FALSE(solver.hasEditVariable(v.y));
    EXPECT_EQ(v.x.value(), 10);
    addAll(solver, {eq(v.x, 20)});
    solver.updateVariables();
    EXPECT_NEAR(v.x.value(), 20, kTolerance);
}

} // namespace
} // namespace layout
