/*
 * Stress-tests the solver with seeded random systems, checking that required constraints keep
 * holding and that results repeat exactly. Random maps mt19937 output by hand, so a seed yields
 * the same numbers on any standard library. RandomSystem uses it to build constraints around
 * hidden integer values. Its run method takes a solver through adding, editing, removing,
 * re-adding and rejected conflicts, recording every variable's value at each check. Further tests
 * compare two runs value for value and check that a small underdetermined system settles the same
 * way twice.
 */
#include "platform/layout/Solver.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace layout {
namespace {

// Looser than the other files' tolerance, because long random runs build up rounding.
constexpr double kTolerance = 1e-6;

// mt19937's output is fixed by the standard (the distributions are not), so map it by hand.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    // Dividing by 2^32 keeps the result in [lo, hi): output 0 gives lo, and the largest output
    // stays just below hi.
    double uniform(double lo, double hi) { return lo + (hi - lo) * (engine_() / 4294967296.0); }
    // The result lies in [0, n); n must be positive.
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    template <class T> const T& pick(const std::vector<T>& from) {
        // from must not be empty.
        return from[below(static_cast<int>(from.size()))];
    }

private:
    std::mt19937 engine_;
};

// Treats the stored expression as one side minus the other and tests its sign against zero within
// kTolerance.
bool holds(const Constraint& c) {
    const double v = c.expression().value();
    switch (c.relation()) {
    case Relation::Equal:
        return std::abs(v) <= kTolerance;
    case Relation::LessOrEqual:
        return v <= kTolerance;
    case Relation::GreaterOrEqual:
        return v >= -kTolerance;
    }
    // Reached only for a relation outside the three handled above.
    return false;
}

// A seeded system whose required constraints all hold at a hidden point, so each one can be
// added; the non-required ones pull the variables around it.
class RandomSystem {
public:
    // 80 variables, with hidden values rounded to whole numbers in [0, 1000].
    explicit RandomSystem(std::uint32_t seed) : random_(seed) {
        for (int i = 0; i < 80; ++i) {
            variables_.emplace_back();
            hidden_.push_back(std::round(random_.uniform(0, 1000)));
        }
        // 30 two-term equalities and 120 inequalities of one to three terms are added. make makes
        // each one hold at the hidden point, so all of them can be added together.
        for (int i = 0; i < 30; ++i) {
            required_.push_back(make(2, Relation::Equal, Strength::required()));
        }
        for (int i = 0; i < 120; ++i) {
            const Relation r = random_.below(2) ? Relation::LessOrEqual : Relation::GreaterOrEqual;
            required_.push_back(make(1 + random_.below(3), r, Strength::required()));
        }
        const std::vector<double> priorities = {1, 250, 500, 750, 999};
        // Optional equalities pull single variables toward [-200, 1200), reaching beyond the
        // hidden range, at strengths from 1 to 999.
        for (int i = 0; i < 100; ++i) {
            const Variable& v = random_.pick(variables_);
            optional_.emplace_back(v, Relation::Equal, random_.uniform(-200, 1200),
                                   Strength(random_.pick(priorities)));
        }
        for (int i = 0; i < 30; ++i) {
            const Relation r = random_.below(2) ? Relation::LessOrEqual : Relation::GreaterOrEqual;
            optional_.push_back(make(2, r, Strength(random_.pick(priorities))));
        }
        // The edited variables are indices 0, 7, 14 and 21.
        for (int i = 0; i < 4; ++i) {
            edited_.push_back(variables_[i * 7]);
        }
    }

    // Runs a fixed script of operations on solver, checking the required constraints after
    // each step; returns every value it saw, in order.
    std::vector<double> run(Solver& solver) {
        std::vector<double> seen;
        // check updates the values, verifies each required constraint currently in the solver,
        // then appends all 80 values to seen.
        auto check = [&](const char* step) {
            SCOPED_TRACE(step);
            solver.updateVariables();
            for (const Constraint& c : required_) {
                // Skips constraints that run has removed and not yet re-added.
                if (solver.hasConstraint(c)) {
                    EXPECT_TRUE(holds(c)) << "constraint " << c.id() << " violated";
                }
            }
            for (const Variable& v : variables_) {
                seen.push_back(v.value());
            }
        };

        std::vector<Constraint> all = required_;
        all.insert(all.end(), optional_.begin(), optional_.end());
        // Fisher-Yates shuffle driven by Random, so the order of adds depends only on the seed.
        for (std::size_t i = all.size(); i > 1; --i) {
            std::swap(all[i - 1], all[random_.below(static_cast<int>(i))]);
        }
        for (const Constraint& c : all) {
            EXPECT_EQ(solver.addConstraint(c), SolverResult::Ok);
        }
        check("added");

        for (const Variable& v : edited_) {
            EXPECT_EQ(solver.addEditVariable(v, Strength(random_.below(2) ? 800 : 900)),
                      SolverResult::Ok);
        }
        // Suggestions range over [-100, 1100), and the required constraints must still hold after
        // every round.
        for (int round = 0; round < 20; ++round) {
            for (const Variable& v : edited_) {
                EXPECT_EQ(solver.suggestValue(v, random_.uniform(-100, 1100)), SolverResult::Ok);
            }
            check("suggested");
        }

        std::vector<Constraint> removed;
        for (const Constraint& c : all) {
            // Each constraint is removed with probability 2/5.
            if (random_.below(5) < 2) {
                EXPECT_EQ(solver.removeConstraint(c), SolverResult::Ok);
                removed.push_back(c);
            }
        }
        check("removed");
        EXPECT_EQ(solver.suggestValue(edited_[0], 500), SolverResult::Ok);
        check("suggested after removal");
        for (const Constraint& c : removed) {
            EXPECT_EQ(solver.addConstraint(c), SolverResult::Ok);
        }
        check("re-added");

        // Contradicting a required constraint must fail and change nothing.
        for (int i = 0; i < 15; ++i) {
            // All removed constraints are back in place by now, so each picked constraint is
            // active and its contradiction must fail.
            const Constraint& c = random_.pick(required_);
            const Expression& e = c.expression();
            const double shift = 37;
            // With c meaning e = 0, e <= 0 or e >= 0, the conflict asks for e = 37, e >= 37 or e
            // <= -37 respectively; none can hold alongside c.
            const Constraint conflict = c.relation() == Relation::Equal
                                            ? Constraint(e, Relation::Equal, shift)
                                        : c.relation() == Relation::LessOrEqual
                                            ? Constraint(e, Relation::GreaterOrEqual, shift)
                                            : Constraint(e, Relation::LessOrEqual, -shift);
            solver.updateVariables();
            std::vector<double> before;
            for (const Variable& v : variables_) {
                before.push_back(v.value());
            }
            EXPECT_EQ(solver.addConstraint(conflict), SolverResult::Unsatisfiable);
            solver.updateVariables();
            for (std::size_t k = 0; k < variables_.size(); ++k) {
                EXPECT_NEAR(variables_[k].value(), before[k], kTolerance);
            }
        }
        for (const Variable& v : edited_) {
            EXPECT_EQ(solver.suggestValue(v, random_.uniform(-100, 1100)), SolverResult::Ok);
        }
        check("suggested after conflicts");
        return seen;
    }

private:
    // terms random variables with small coefficients, related to their value at the hidden
    // point (with a margin for inequalities).
    Constraint make(int terms, Relation relation, Strength strength) {
        // Small mixed-sign coefficients, so atHidden is computed exactly in floating point.
        const std::vector<double> coefficients = {1, -1, 2, 0.5, -3};
        Expression e;
        double atHidden = 0;
        for (int t = 0; t < terms; ++t) {
            const int i = random_.below(static_cast<int>(variables_.size()));
            const double a = random_.pick(coefficients);
            e += a * variables_[i];
            atHidden += a * hidden_[i];
        }
        // The margin lies in [0, 50], so inequalities hold at the hidden point with at least zero
        // slack.
        const double margin = std::round(random_.uniform(0, 50));
        switch (relation) {
        case Relation::Equal:
            return Constraint(e, relation, atHidden, strength);
        case Relation::LessOrEqual:
            return Constraint(e, relation, atHidden + margin, strength);
        case Relation::GreaterOrEqual:
            return Constraint(e, relation, atHidden - margin, strength);
        }
        // Reached only for a relation outside the three handled above.
        return Constraint(e, relation, atHidden, strength);
    }

    // Shared by construction and run, so run continues the same sequence; a second call to run
    // would follow a different script.
    Random random_;
    std::vector<Variable> variables_;
    std::vector<double> hidden_;
    std::vector<Constraint> required_;
    std::vector<Constraint> optional_;
    std::vector<Variable> edited_;
};

TEST(SolverRandomTest, RequiredConstraintsHoldThroughEveryStep) {
    // Each seed builds a new system and a new solver.
    for (std::uint32_t seed : {1u, 2u, 3u, 42u}) {
        SCOPED_TRACE(seed);
        RandomSystem system(seed);
        Solver solver;
        system.run(solver);
    }
}

TEST(SolverRandomTest, SameOperationsGiveIdenticalValues) {
    // Two solvers on two separate copies of the system, with unrelated variables created in
    // between so the variables' own ids differ.
    RandomSystem first(7);
    std::vector<Variable> unrelated(33);
    RandomSystem second(7);
    Solver a;
    Solver b;
    const std::vector<double> seenA = first.run(a);
    const std::vector<double> seenB = second.run(b);
    ASSERT_EQ(seenA.size(), seenB.size());
    for (std::size_t i = 0; i < seenA.size(); ++i) {
        // ASSERT_EQ on doubles demands bit-identical values, not merely near ones.
        ASSERT_EQ(seenA[i], seenB[i]) << "value " << i;
    }
}

TEST(SolverRandomTest, FreeVariablesSettleAtZero) {
    struct Result {
        double x, y, z;
    };
    auto solve = [] {
        Variable x;
        Variable y;
        Variable z;
        Solver solver;
        EXPECT_EQ(solver.addConstraint(Constraint(x + y, Relation::Equal, 10)), SolverResult::Ok);
        EXPECT_EQ(solver.addConstraint(Constraint(z, Relation::GreaterOrEqual, x)),
                  SolverResult::Ok);
        solver.updateVariables();
        return Result{x.value(), y.value(), z.value()};
    };
    const Result a = solve();
    const Result b = solve();
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_NEAR(a.x + a.y, 10, kTolerance);
    // x + y = 10 leaves the split open. The test does not fix which of x and y is zero, only that
    // one is exactly zero and that the choice repeats.
    EXPECT_TRUE(a.x == 0 || a.y == 0);
    EXPECT_GE(a.z, a.x - kTolerance);
}

} // namespace
} // namespace layout
