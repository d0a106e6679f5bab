/*
 * Checks that strengths act as strict priorities: no number of weaker constraints outweighs a
 * stronger one, each level is settled before the next, and edit variables follow the same order.
 * Each case compares the solved values with numbers worked out by hand.
 */
#include "platform/layout/Solver.h"

#include <gtest/gtest.h>
#include <vector>

namespace layout {
namespace {

constexpr double kTolerance = 1e-9;

// One constraint at a higher priority against many at a lower one pulling elsewhere.
TEST(SolverStrengthTest, HigherPriorityWinsOverAnyNumberOfLowerOnes) {
    struct Case {
        double higher;
        double lower;
    };
    // Includes adjacent and fractional pairs such as 750.5 vs 750, so even the smallest gap must
    // be decisive.
    const Case ladder[] = {
        {1000, 999}, {999, 750}, {750, 250},   {250, 1},  {999, 998},
        {2, 1},      {751, 750}, {750.5, 750}, {1000, 1},
    };
    constexpr int kLowerCount = 200;
    for (const Case& c : ladder) {
        // Both add orders are tried, so the outcome must not depend on which constraint arrives
        // first.
        for (bool higherFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.higher << " vs " << kLowerCount << " x " << c.lower
                                            << (higherFirst ? ", higher first" : ""));
            Variable x;
            Solver solver;
            const Constraint high(x, Relation::Equal, 10, Strength(c.higher));
            std::vector<Constraint> lows;
            for (int i = 0; i < kLowerCount; ++i) {
                // The lower pulls target 20, 21 and 22 in turn (67, 67 and 66 of them). 21 gives
                // the least summed distance, which is the value expected once the higher one is
                // removed.
                lows.emplace_back(x, Relation::Equal, 20 + i % 3, Strength(c.lower));
            }
            if (higherFirst) {
                ASSERT_EQ(solver.addConstraint(high), SolverResult::Ok);
            }
            for (const Constraint& low : lows) {
                ASSERT_EQ(solver.addConstraint(low), SolverResult::Ok);
            }
            if (!higherFirst) {
                ASSERT_EQ(solver.addConstraint(high), SolverResult::Ok);
            }
            solver.updateVariables();
            EXPECT_NEAR(x.value(), 10, kTolerance);

            // Without the higher one the lower ones decide.
            ASSERT_EQ(solver.removeConstraint(high), SolverResult::Ok);
            solver.updateVariables();
            EXPECT_NEAR(x.value(), 21, kTolerance);
        }
    }
}

TEST(SolverStrengthTest, HigherInequalityWinsOverManyLowerOnes) {
    Variable x;
    Variable y;
    Solver solver;
    ASSERT_EQ(solver.addConstraint(Constraint(x + y, Relation::LessOrEqual, 10, Strength(751))),
              SolverResult::Ok);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(solver.addConstraint(
                      Constraint(i % 2 ? x : y, Relation::GreaterOrEqual, 20, Strength(750))),
                  SolverResult::Ok);
    }
    solver.updateVariables();
    // The 751 cap forces x + y down to 10, although 100 pulls at 750 ask for each variable to be
    // at least 20.
    EXPECT_NEAR(x.value() + y.value(), 10, kTolerance);
}

TEST(SolverStrengthTest, EachLevelIsSettledBeforeTheNext) {
    // 999 fixes the sum, 750 the difference, 250 would pull x elsewhere and gets nothing.
    Variable x;
    Variable y;
    Solver solver;
    const Constraint constraints[] = {
        Constraint(x, Relation::Equal, 0, Strength::defaultLow()),
        Constraint(x - y, Relation::Equal, 4, Strength::defaultHigh()),
        Constraint(x + y, Relation::Equal, 20, Strength(999)),
    };
    for (const Constraint& c : constraints) {
        ASSERT_EQ(solver.addConstraint(c), SolverResult::Ok);
    }
    solver.updateVariables();
    // Worked: x + y = 20 and x - y = 4 give x = 12 and y = 8, which leaves the 250 pull toward x =
    // 0 unmet.
    EXPECT_NEAR(x.value(), 12, kTolerance);
    EXPECT_NEAR(y.value(), 8, kTolerance);
}

TEST(SolverStrengthTest, SuggestionsYieldToHigherPriorities) {
    Variable x;
    Solver solver;
    ASSERT_EQ(solver.addConstraint(Constraint(x, Relation::LessOrEqual, 100, Strength(998))),
              SolverResult::Ok);
    ASSERT_EQ(solver.addEditVariable(x, Strength(997)), SolverResult::Ok);
    ASSERT_EQ(solver.suggestValue(x, 150), SolverResult::Ok);
    solver.updateVariables();
    // The 997 edit loses to the 998 cap, so the suggested 150 becomes 100.
    EXPECT_NEAR(x.value(), 100, kTolerance);

    // The edit strength is changed by removing and re-adding the edit variable; at 999 it beats
    // the cap.
    ASSERT_EQ(solver.removeEditVariable(x), SolverResult::Ok);
    ASSERT_EQ(solver.addEditVariable(x, Strength(999)), SolverResult::Ok);
    ASSERT_EQ(solver.suggestValue(x, 150), SolverResult::Ok);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 150, kTolerance);
}

} // namespace
} // namespace layout
