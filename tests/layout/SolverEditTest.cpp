/*
 * Exercises edit variables, which are registered at a non-required strength and then driven by
 * suggestValue while the solver carries each suggestion through the other constraints. The
 * fixture's add asserts that each constraint is accepted. Its suggest asserts that the suggestion
 * is accepted and then calls updateVariables, so tests can read value() right after it. The tests
 * pit suggestions against required bounds, weighted constraints and other edit variables, and
 * check what happens when editing starts and stops.
 */
#include "platform/layout/Solver.h"

#include <gtest/gtest.h>
#include <vector>

namespace layout {
namespace {

// The expected values are exact, so only floating-point rounding is tolerated.
constexpr double kTolerance = 1e-9;

class SolverEditTest : public ::testing::Test {
protected:
    void add(const Expression& a, Relation r, const Expression& b,
             Strength s = Strength::required()) {
        ASSERT_EQ(solver.addConstraint(Constraint(a, r, b, s)), SolverResult::Ok);
    }

    void suggest(const Variable& v, double value) {
        ASSERT_EQ(solver.suggestValue(v, value), SolverResult::Ok);
        // Suggestions reach the variables' values only through this update, which is why every
        // suggestion in these tests goes through suggest.
        solver.updateVariables();
    }

    Solver solver;
    Variable x;
    Variable y;
};

TEST_F(SolverEditTest, RepeatedSuggestionsMoveDependentVariables) {
    add(y, Relation::Equal, x + 10);
    ASSERT_EQ(solver.addEditVariable(x, Strength(999)), SolverResult::Ok);
    // 5.0 comes up three times, twice in a row, so a repeated identical suggestion must still
    // leave y = x + 10.
    for (double value : {0.0, 5.0, -3.0, 1000.0, 5.0, 5.0, 0.25}) {
        SCOPED_TRACE(value);
        suggest(x, value);
        EXPECT_NEAR(x.value(), value, kTolerance);
        EXPECT_NEAR(y.value(), value + 10, kTolerance);
    }
}

TEST_F(SolverEditTest, RequiredBoundsClampSuggestions) {
    add(x, Relation::LessOrEqual, 100);
    add(x, Relation::GreaterOrEqual, -20);
    ASSERT_EQ(solver.addEditVariable(x, Strength::defaultHigh()), SolverResult::Ok);
    struct Step {
        double suggested;
        double expected;
    };
    // Worked: 150 is clamped to the required upper bound 100 and -80 to the lower bound -20.
    // Values inside [-20, 100], including the bounds themselves, pass through unchanged.
    for (const Step& s : {Step{150, 100}, Step{50, 50}, Step{-80, -20}, Step{150, 100},
                          Step{99, 99}, Step{-20, -20}}) {
        SCOPED_TRACE(s.suggested);
        suggest(x, s.suggested);
        EXPECT_NEAR(x.value(), s.expected, kTolerance);
    }
}

TEST_F(SolverEditTest, EditStrengthCompetesWithConstraints) {
    struct Case {
        double editPriority;
        double expected;
    };
    // x = 30 at defaultHigh competes with an edit pulling to 80. An edit at 749 loses and x stays
    // 30, while one at 751 wins and gives 80, so defaultHigh sits between them.
    for (const Case& c : {Case{500, 30}, Case{749, 30}, Case{751, 80}, Case{999, 80}}) {
        SCOPED_TRACE(c.editPriority);
        // Each case starts from reset so that its one constraint and edit variable are the only
        // ones in play.
        solver.reset();
        add(x, Relation::Equal, 30, Strength::defaultHigh());
        ASSERT_EQ(solver.addEditVariable(x, Strength(c.editPriority)), SolverResult::Ok);
        suggest(x, 80);
        EXPECT_NEAR(x.value(), c.expected, kTolerance);
    }
}

TEST_F(SolverEditTest, CompressionTakesOverWhenTheContainerShrinks) {
    // y is a view's width: the container's width x minus insets, unless that drops below its
    // content (compression at 750 beats the pin at 500).
    add(y, Relation::Equal, x - 20, Strength(500));
    add(y, Relation::GreaterOrEqual, 100, Strength::defaultHigh());
    add(y, Relation::LessOrEqual, x);
    ASSERT_EQ(solver.addEditVariable(x, Strength(999)), SolverResult::Ok);
    struct Step {
        double width;
        double expected;
    };
    // Worked: at width 200 the pin gives 180. At 50 the required y <= x caps y at 50 despite the
    // 750 floor of 100. At 110 the pin would give 90, so the floor wins with 100. At 121 the pin
    // gives 101, which is above the floor.
    for (const Step& s : {Step{200, 180}, Step{50, 50}, Step{110, 100}, Step{300, 280},
                          Step{120, 100}, Step{121, 101}}) {
        SCOPED_TRACE(s.width);
        suggest(x, s.width);
        EXPECT_NEAR(x.value(), s.width, kTolerance);
        EXPECT_NEAR(y.value(), s.expected, kTolerance);
    }
}

// area depends on both edit variables, and each suggestion moves only the variable it names; x
// keeps 320 after y changes.
TEST_F(SolverEditTest, TwoEditVariablesMoveIndependently) {
    Variable area;
    add(area, Relation::Equal, x + 2 * y);
    ASSERT_EQ(solver.addEditVariable(x, Strength(999)), SolverResult::Ok);
    ASSERT_EQ(solver.addEditVariable(y, Strength(999)), SolverResult::Ok);
    suggest(x, 375);
    suggest(y, 667);
    EXPECT_NEAR(area.value(), 375 + 2 * 667, kTolerance);
    suggest(x, 320);
    EXPECT_NEAR(area.value(), 320 + 2 * 667, kTolerance);
    suggest(y, 480);
    EXPECT_NEAR(x.value(), 320, kTolerance);
    EXPECT_NEAR(area.value(), 320 + 2 * 480, kTolerance);
}

TEST_F(SolverEditTest, NewEditVariableHoldsItsCurrentValue) {
    const Constraint start(x, Relation::Equal, 42);
    ASSERT_EQ(solver.addConstraint(start), SolverResult::Ok);
    add(y, Relation::Equal, x + 1);
    solver.updateVariables();
    ASSERT_EQ(solver.removeConstraint(start), SolverResult::Ok);
    add(x, Relation::Equal, 0, Strength(1));

    // The required x = 42 set both values before it was removed. Starting the edit at 500 keeps x
    // at 42 against the strength-1 pull to 0, so no suggestion is needed for y to stay at 43.
    ASSERT_EQ(solver.addEditVariable(x, Strength(500)), SolverResult::Ok);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 42, kTolerance);
    EXPECT_NEAR(y.value(), 43, kTolerance);
}

TEST_F(SolverEditTest, RemovingAnEditVariableReleasesItsPull) {
    add(x, Relation::Equal, 10, Strength(100));
    ASSERT_EQ(solver.addEditVariable(x, Strength(500)), SolverResult::Ok);
    suggest(x, 60);
    EXPECT_NEAR(x.value(), 60, kTolerance);

    // After removal the strength-100 pull is the only thing acting on x, so x returns to 10.
    ASSERT_EQ(solver.removeEditVariable(x), SolverResult::Ok);
    EXPECT_FALSE(solver.hasEditVariable(x));
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 10, kTolerance);

    // And it can be made editable again.
    ASSERT_EQ(solver.addEditVariable(x, Strength(500)), SolverResult::Ok);
    suggest(x, 70);
    EXPECT_NEAR(x.value(), 70, kTolerance);
}

} // namespace
} // namespace layout
