/*
 * Checks how the solver reports misuse and conflicts through SolverResult, and that a failed call
 * leaves nothing behind. A table of lambdas, each run on its own Solver and Variable, covers
 * duplicate and unknown constraints and edit variables, required edit strength and non-finite
 * numbers. Unsatisfiable required constraints are tested against a twin solver that never sees the
 * conflict, so the failing solver must keep its values and then behave identically under the same
 * later calls. A last test shows that conflicts among non-required constraints are settled by
 * strength instead of being reported.
 */
#include "platform/layout/Solver.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace layout {
namespace {

constexpr double kTolerance = 1e-9;
// NaN and infinity are both expected to come back as NonFiniteValue, whether they appear in a
// suggestion, a constant or a coefficient.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(SolverErrorTest, MisuseIsReported) {
    struct Case {
        const char* name;
        // run gets a fresh solver and variable per case, so no case depends on what an earlier one
        // did.
        std::function<SolverResult(Solver&, const Variable&)> run;
        SolverResult expected;
    };
    const std::vector<Case> cases = {
        {"constraint added twice",
         [](Solver& s, const Variable& x) {
             const Constraint c(x, Relation::Equal, 1);
             (void)s.addConstraint(c);
             // Only the second add of the same Constraint object is checked; the first result is
             // discarded.
             return s.addConstraint(c);
         },
         SolverResult::DuplicateConstraint},
        {"unknown constraint removed",
         [](Solver& s, const Variable& x) {
             return s.removeConstraint(Constraint(x, Relation::Equal, 1));
         },
         SolverResult::UnknownConstraint},
        {"constraint removed twice",
         [](Solver& s, const Variable& x) {
             const Constraint c(x, Relation::Equal, 1);
             (void)s.addConstraint(c);
             (void)s.removeConstraint(c);
             // A second removal is reported the same way as removing a constraint that was never
             // added.
             return s.removeConstraint(c);
         },
         SolverResult::UnknownConstraint},
        {"unknown constraint replaced",
         [](Solver& s, const Variable& x) {
             return s.replaceConstraint(Constraint(x, Relation::Equal, 1),
                                        Constraint(x, Relation::Equal, 2));
         },
         SolverResult::UnknownConstraint},
        {"replaced by a constraint already added",
         [](Solver& s, const Variable& x) {
             const Constraint a(x, Relation::GreaterOrEqual, 1);
             const Constraint b(x, Relation::LessOrEqual, 2);
             (void)s.addConstraint(a);
             (void)s.addConstraint(b);
             // b is already present, so the replacement is rejected as a duplicate even though a
             // is known.
             return s.replaceConstraint(a, b);
         },
         SolverResult::DuplicateConstraint},
        {"edit variable added twice",
         [](Solver& s, const Variable& x) {
             (void)s.addEditVariable(x, Strength(500));
             return s.addEditVariable(x, Strength(400));
         },
         SolverResult::DuplicateEditVariable},
        {"required edit variable",
         [](Solver& s, const Variable& x) { return s.addEditVariable(x, Strength::required()); },
         SolverResult::RequiredEditStrength},
        {"unknown edit variable removed",
         [](Solver& s, const Variable& x) { return s.removeEditVariable(x); },
         SolverResult::UnknownEditVariable},
        {"suggestion for an unknown edit variable",
         [](Solver& s, const Variable& x) {
             (void)s.addConstraint(Constraint(x, Relation::Equal, 1));
             // Having x in a constraint does not make it editable; only addEditVariable does.
             return s.suggestValue(x, 3);
         },
         SolverResult::UnknownEditVariable},
        {"suggestion after the edit variable was removed",
         [](Solver& s, const Variable& x) {
             (void)s.addEditVariable(x, Strength(500));
             (void)s.removeEditVariable(x);
             return s.suggestValue(x, 3);
         },
         SolverResult::UnknownEditVariable},
        {"NaN suggestion",
         [](Solver& s, const Variable& x) {
             (void)s.addEditVariable(x, Strength(500));
             return s.suggestValue(x, kNaN);
         },
         SolverResult::NonFiniteValue},
        {"NaN constant",
         [](Solver& s, const Variable& x) {
             return s.addConstraint(Constraint(x, Relation::Equal, kNaN));
         },
         SolverResult::NonFiniteValue},
        {"infinite coefficient",
         [](Solver& s, const Variable& x) {
             // The expression is built from a raw Term so that the check reaches coefficients, not
             // only constants.
             return s.addConstraint(
                 Constraint(Expression({Term{x, kInfinity}}, 0), Relation::LessOrEqual, 1));
         },
         SolverResult::NonFiniteValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Solver solver;
        Variable x;
        EXPECT_EQ(c.run(solver, x), c.expected);
    }
}

// Both rejected calls must leave no registration behind, as hasConstraint and hasEditVariable
// confirm.
TEST(SolverErrorTest, RejectedConstraintsAreNotKept) {
    Solver solver;
    Variable x;
    const Constraint bad(x, Relation::Equal, kNaN);
    EXPECT_EQ(solver.addConstraint(bad), SolverResult::NonFiniteValue);
    EXPECT_FALSE(solver.hasConstraint(bad));
    EXPECT_EQ(solver.addEditVariable(x, Strength::required()), SolverResult::RequiredEditStrength);
    EXPECT_FALSE(solver.hasEditVariable(x));
}

// Each case's setup is built twice, once on each of two separate Vars, so the failing and
// reference solvers share no variables.
struct Vars {
    Variable x;
    Variable y;
    Variable z;
};

using Build = std::function<std::vector<Constraint>(const Vars&)>;

// Shorthands for the three relations, required unless a strength is given.
Constraint eq(const Expression& a, const Expression& b, Strength s = Strength::required()) {
    return Constraint(a, Relation::Equal, b, s);
}
Constraint le(const Expression& a, const Expression& b, Strength s = Strength::required()) {
    return Constraint(a, Relation::LessOrEqual, b, s);
}
Constraint ge(const Expression& a, const Expression& b, Strength s = Strength::required()) {
    return Constraint(a, Relation::GreaterOrEqual, b, s);
}

TEST(SolverErrorTest, UnsatisfiableRequiredConstraintLeavesTheSolverAsItWas) {
    struct Case {
        const char* name;
        Build setup;
        std::function<Constraint(const Vars&)> conflict;
    };
    // Conflicting equalities: x = 10 then x = 20. Constant contradiction: x - x reduces to 0, so 0
    // = 1 can never hold, whatever the solver's values.
    const std::vector<Case> cases = {
        {"conflicting equalities", [](const Vars& v) { return std::vector{eq(v.x, 10)}; },
         [](const Vars& v) { return eq(v.x, 20); }},
        {"equality below a bound", [](const Vars& v) { return std::vector{ge(v.x, 10)}; },
         [](const Vars& v) { return eq(v.x, 5); }},
        {"crossing bounds",
         [](const Vars& v) {
             // Crossing bounds: x >= 10 makes the required x <= 5 impossible; y only adds a
             // dependent variable.
             return std::vector{ge(v.x, 10), eq(v.y, v.x + 1)};
         },
         [](const Vars& v) { return le(v.x, 5); }},
        {"ordering cycle",
         [](const Vars& v) {
             // x <= y <= z with z <= x - 1 would need x <= x - 1. The 500-strength pulls give the
             // variables non-trivial values before the conflict arrives.
             return std::vector{le(v.x, v.y), le(v.y, v.z), eq(v.x, 3, Strength(500)),
                                eq(v.z, 9, Strength(500))};
         },
         [](const Vars& v) { return le(v.z, v.x - 1); }},
        {"bounds with pulls",
         [](const Vars& v) {
             // x >= 0 and y = x + 10 force x + y >= 10, so x + y <= -1 cannot hold whatever the
             // weaker pulls do.
             return std::vector{ge(v.x, 0), eq(v.x, 50, Strength::defaultHigh()), eq(v.y, v.x + 10),
                                le(v.y, 100), ge(v.z, v.y, Strength(300))};
         },
         [](const Vars& v) { return le(v.x + v.y, -1); }},
        {"sum and difference",
         [](const Vars& v) {
             // x + y = 10 and x - y = 2 fix x = 6 and y = 4, so y = 100 contradicts them.
             return std::vector{eq(v.x + v.y, 10), eq(v.x - v.y, 2)};
         },
         [](const Vars& v) { return eq(v.y, 100); }},
        {"constant contradiction", [](const Vars& v) { return std::vector{eq(v.x, 1)}; },
         [](const Vars& v) { return eq(v.x - v.x, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // failing gets the conflict, reference never sees it; they must agree afterwards.
        Vars fv;
        Vars rv;
        Solver failing;
        Solver reference;
        // fs and rs are parallel lists added in the same order, so both solvers see identical
        // operation sequences.
        const std::vector<Constraint> fs = c.setup(fv);
        const std::vector<Constraint> rs = c.setup(rv);
        for (std::size_t i = 0; i < fs.size(); ++i) {
            ASSERT_EQ(failing.addConstraint(fs[i]), SolverResult::Ok);
            ASSERT_EQ(reference.addConstraint(rs[i]), SolverResult::Ok);
        }
        // before is captured after an update so that it reflects the solution without the
        // conflict.
        failing.updateVariables();
        const double before[] = {fv.x.value(), fv.y.value(), fv.z.value()};

        const Constraint conflict = c.conflict(fv);
        EXPECT_EQ(failing.addConstraint(conflict), SolverResult::Unsatisfiable);
        EXPECT_FALSE(failing.hasConstraint(conflict));
        failing.updateVariables();
        EXPECT_NEAR(fv.x.value(), before[0], kTolerance);
        EXPECT_NEAR(fv.y.value(), before[1], kTolerance);
        EXPECT_NEAR(fv.z.value(), before[2], kTolerance);

        // Lifting the first constraint and pulling x behaves as if the conflict never came.
        ASSERT_EQ(failing.removeConstraint(fs[0]), SolverResult::Ok);
        ASSERT_EQ(reference.removeConstraint(rs[0]), SolverResult::Ok);
        // Editing x at 900 after removing fs[0] drives both solvers to new solutions. Any leftover
        // from the rejected add would therefore show up as differing values.
        ASSERT_EQ(failing.addEditVariable(fv.x, Strength(900)), SolverResult::Ok);
        ASSERT_EQ(reference.addEditVariable(rv.x, Strength(900)), SolverResult::Ok);
        for (double value : {-40.0, 7.0, 60.0}) {
            ASSERT_EQ(failing.suggestValue(fv.x, value), SolverResult::Ok);
            ASSERT_EQ(reference.suggestValue(rv.x, value), SolverResult::Ok);
            failing.updateVariables();
            reference.updateVariables();
            EXPECT_NEAR(fv.x.value(), rv.x.value(), kTolerance);
            EXPECT_NEAR(fv.y.value(), rv.y.value(), kTolerance);
            EXPECT_NEAR(fv.z.value(), rv.z.value(), kTolerance);
        }
    }
}

TEST(SolverErrorTest, NonRequiredConflictsAreNotErrors) {
    Solver solver;
    Variable x;
    // The required x = 10 wins. The 999 equality and the strength-1 x >= 30 both conflict with it,
    // yet each is accepted and simply left unsatisfied.
    ASSERT_EQ(solver.addConstraint(Constraint(x, Relation::Equal, 10)), SolverResult::Ok);
    EXPECT_EQ(solver.addConstraint(Constraint(x, Relation::Equal, 20, Strength(999))),
              SolverResult::Ok);
    EXPECT_EQ(solver.addConstraint(Constraint(x, Relation::GreaterOrEqual, 30, Strength(1))),
              SolverResult::Ok);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 10, kTolerance);
}

} // namespace
} // namespace layout
