/*
 * Checks Strength's scale: any input is clamped to between 1 and 1000, NaN becomes 1, only a
 * priority of exactly 1000 counts as required, and the named strengths sit at 1000, 750 and 250.
 */
#include "platform/layout/Strength.h"

#include <gtest/gtest.h>
#include <limits>

namespace layout {
namespace {

TEST(StrengthTest, PrioritiesAreClampedToTheScale) {
    struct Case {
        double input;
        double priority;
        bool required;
    };
    // 999.5 stays below 1000, so a fraction just under the top is still not required.
    const Case cases[] = {
        {1000, 1000, true},
        {5000, 1000, true},
        {999.5, 999.5, false},
        {999, 999, false},
        {250, 250, false},
        {1, 1, false},
        {0.5, 1, false},
        {-3, 1, false},
        {std::numeric_limits<double>::quiet_NaN(), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const Strength s(c.input);
        EXPECT_EQ(s.priority(), c.priority);
        EXPECT_EQ(s.isRequired(), c.required);
    }
}

TEST(StrengthTest, NamedStrengthsSitOnThePhoneScale) {
    EXPECT_EQ(Strength::required().priority(), 1000);
    EXPECT_EQ(Strength::defaultHigh().priority(), 750);
    EXPECT_EQ(Strength::defaultLow().priority(), 250);
    EXPECT_LT(Strength::defaultLow(), Strength::defaultHigh());
    // 999 is the strongest priority that is not required.
    EXPECT_LT(Strength(999), Strength::required());
}

} // namespace
} // namespace layout
