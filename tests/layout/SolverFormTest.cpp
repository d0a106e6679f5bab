/*
 * Lays out a form in a solver and checks every frame after each container resize. The fixture pins
 * the container's origin at 0,0 and makes its width and height edit variables at 999, so sizes
 * come from suggestions. Rows, label and button are tied to the container by required constraints,
 * plus the label's two width preferences. The test suggests each size, updates once, and compares
 * every frame with hand-computed positions.
 */
#include "platform/layout/Solver.h"

#include <gtest/gtest.h>
#include <vector>

namespace layout {
namespace {

constexpr double kTolerance = 1e-9;

struct Frame {
    Variable x;
    Variable y;
    Variable width;
    Variable height;
};

// A screen-like form: full-width rows stacked from the top, a label that hugs its 200-point
// content but may be compressed, and a button pinned to the bottom. The container's size is
// suggested, as a window resize would.
class SolverFormTest : public ::testing::Test {
protected:
    // Each row is 44 tall with 8 spacing, so row i starts at 20 + 52 * i and the label at 20 + 52
    // * 6 = 332.
    static constexpr int kRows = 6;

    void SetUp() override {
        add(container.x, Relation::Equal, 0);
        add(container.y, Relation::Equal, 0);
        ASSERT_EQ(solver.addEditVariable(container.width, Strength(999)), SolverResult::Ok);
        ASSERT_EQ(solver.addEditVariable(container.height, Strength(999)), SolverResult::Ok);
        const Expression right = container.x + container.width;
        for (int i = 0; i < kRows; ++i) {
            const Frame& f = rows[i];
            add(f.x, Relation::Equal, container.x + 16);
            // The 16-point insets on both sides make every row container width - 32 wide.
            add(f.x + f.width, Relation::Equal, right - 16);
            if (i == 0) {
                add(f.y, Relation::Equal, container.y + 20);
            } else {
                add(f.y, Relation::Equal, rows[i - 1].y + rows[i - 1].height + 8);
            }
            add(f.height, Relation::Equal, 44);
        }
        add(label.x, Relation::Equal, container.x + 16);
        add(label.y, Relation::Equal, rows[kRows - 1].y + rows[kRows - 1].height + 8);
        add(label.x + label.width, Relation::LessOrEqual, right - 16);
        add(label.width, Relation::LessOrEqual, 200, Strength::defaultLow());
        add(label.width, Relation::GreaterOrEqual, 200, Strength::defaultHigh());
        add(label.height, Relation::Equal, 20);
        add(button.x, Relation::Equal, container.x + 16);
        add(button.x + button.width, Relation::Equal, right - 16);
        // The bottom is 20 above the container's bottom, and with height 44 this gives button.y =
        // container height - 64.
        add(button.y + button.height, Relation::Equal, container.y + container.height - 20);
        add(button.height, Relation::Equal, 44);
    }

    void add(const Expression& a, Relation r, const Expression& b,
             Strength s = Strength::required()) {
        ASSERT_EQ(solver.addConstraint(Constraint(a, r, b, s)), SolverResult::Ok);
    }

    Solver solver;
    Frame container;
    Frame rows[kRows];
    Frame label;
    Frame button;
};

TEST_F(SolverFormTest, ResizingTheContainerRelaysTheForm) {
    struct Size {
        double width, height;
        double labelWidth;
    };
    // Worked: at 200 wide the label's room is 200 - 32 = 168, below its 200 content, so it is
    // compressed to 168; at 100 it gets 68. The last entry repeats the first to check that the
    // layout returns to it.
    const Size sizes[] = {{375, 667, 200}, {200, 400, 168}, {320, 568, 200},
                          {414, 896, 200}, {100, 300, 68},  {375, 667, 200}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        ASSERT_EQ(solver.suggestValue(container.width, s.width), SolverResult::Ok);
        ASSERT_EQ(solver.suggestValue(container.height, s.height), SolverResult::Ok);
        solver.updateVariables();
        EXPECT_NEAR(container.width.value(), s.width, kTolerance);
        for (int i = 0; i < kRows; ++i) {
            EXPECT_NEAR(rows[i].x.value(), 16, kTolerance);
            EXPECT_NEAR(rows[i].width.value(), s.width - 32, kTolerance);
            EXPECT_NEAR(rows[i].y.value(), 20 + 52 * i, kTolerance);
            EXPECT_NEAR(rows[i].height.value(), 44, kTolerance);
        }
        EXPECT_NEAR(label.y.value(), 20 + 52 * kRows, kTolerance);
        EXPECT_NEAR(label.width.value(), s.labelWidth, kTolerance);
        EXPECT_NEAR(button.y.value(), s.height - 64, kTolerance);
        EXPECT_NEAR(button.width.value(), s.width - 32, kTolerance);
    }
}

} // namespace
} // namespace layout
