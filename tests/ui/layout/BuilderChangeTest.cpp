/*
 * These tests cover changing a view's constraints after they are made. `updateConstraints` changes
 * the constant or priority of matching constraints and adds any that do not match.
 * `remakeConstraints` replaces them all. A second `makeConstraints` call only adds. Constraints
 * that cannot hold, or that have nothing to relate to, are reported once on stderr and skipped.
 * Each test starts from a 400 x 400 root with one child.
 */
#include "platform/ui/layout/ViewLayout.h"
#include "tests/ui/layout/BuilderFixture.h"

namespace builder_test {
namespace {

class BuilderChange : public testing::Test {
protected:
    // Counts the constraints held in the view's layout state, which shows whether a change
    // replaced a constraint or added one.
    static std::size_t constraintCount(View& view) {
        return view.layoutState().constraints().size();
    }

    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 400, 400});
    std::shared_ptr<View> child = addChild(root);
};

// The bottom inset of 49 gives a height of 400 - 49 = 351. The update without insets matches all
// four edges and sets their constants to 0, so the count stays 4. The second update matches the
// bottom, which becomes 400 - 10 = 390. It adds a fifth constraint, the high-priority height,
// which loses to the required edges.
TEST_F(BuilderChange, UpdateChangesMatchingConstantsAndAddsTheRest) {
    child->makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(root).insets({0, 0, 49, 0});
    });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*child, {0, 0, 400, 351}));

    child->updateConstraints([&](ConstraintMaker& make) { make.edges().equalTo(root); });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*child, {0, 0, 400, 400}));
    EXPECT_EQ(constraintCount(*child), 4u);

    child->updateConstraints([&](ConstraintMaker& make) {
        make.bottom().equalTo(root).offset(-10);
        make.height().equalTo(100).priorityHigh();
    });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*child, {0, 0, 400, 390})) << "the new height is weaker than the edges";
    EXPECT_EQ(constraintCount(*child), 5u);
}

// At first the medium cap of 100 beats the low-priority equality with the root's width. After its
// priority changes to 200, the expected width of 400 shows that the equality now outranks the cap.
TEST_F(BuilderChange, UpdateChangesPriority) {
    child->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(0);
        make.height().equalTo(10);
        make.width().equalTo(root).priorityLow();
        make.width().lessThanOrEqualTo(100).priorityMedium();
    });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*child, {0, 0, 100, 10}));

    child->updateConstraints(
        [&](ConstraintMaker& make) { make.width().lessThanOrEqualTo(100).priority(200); });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*child, {0, 0, 400, 10}));
}

// After the remake only the new constraints remain: right at 400 - 10 = 390 minus width 30 gives x
// = 360. Counting right, top, width and height gives 4.
TEST_F(BuilderChange, RemakeReplacesEverything) {
    child->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(10);
        make.size().equalTo(Size{50, 50});
    });
    root->layoutIfNeeded();
    child->remakeConstraints([&](ConstraintMaker& make) {
        make.right().equalTo(root).offset(-10);
        make.top().equalTo(20);
        make.size().equalTo(Size{30, 30});
    });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*child, {360, 20, 30, 30}));
    EXPECT_EQ(constraintCount(*child), 4u);
}

// The follower's left is the child's right, 10 + 50 = 60. Once the remake leaves the child with no
// constraints, the child keeps its current frame, and a frame set by hand drives the follower: 100
// + 10 = 110.
TEST_F(BuilderChange, ViewWithoutConstraintsLeftIsHeldAtItsFrame) {
    auto follower = addChild(root);
    child->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(10);
        make.size().equalTo(Size{50, 50});
    });
    follower->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(layout::right(child));
        make.top().equalTo(child);
        make.size().equalTo(Size{5, 5});
    });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*follower, {60, 10, 5, 5}));

    child->remakeConstraints([](ConstraintMaker&) {});
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*child, {10, 10, 50, 50})) << "keeps the frame it was given";
    child->setFrame({100, 30, 10, 10});
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*follower, {110, 30, 5, 5}));
}

// The second `makeConstraints` adds width == 200 beside the required width == 100. The conflict is
// printed once, and neither the root's resize nor the later update prints it again. The height
// update still applies, giving 100 x 30.
TEST_F(BuilderChange, UnsatisfiableConstraintIsReportedOnceAndSkipped) {
    auto label = addChild<SizedView>(root);
    testing::internal::CaptureStderr();
    label->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(10);
        make.width().equalTo(100);
        make.height().equalTo(20);
    });
    label->makeConstraints([&](ConstraintMaker& make) { make.width().equalTo(200); });
    root->layoutIfNeeded();
    root->setFrame({0, 0, 500, 500});
    root->layoutIfNeeded();
    // A change tries the skipped constraint again, quietly.
    label->updateConstraints([&](ConstraintMaker& make) { make.height().equalTo(30); });
    root->layoutIfNeeded();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "layout: unsatisfiable, skipped: SizedView.width == 200\n");
    EXPECT_TRUE(hasFrame(*label, {10, 10, 100, 30}));
}

// The child's width is tied to the other view's required width of 100, so the added width == 50 is
// skipped and the child sits at y = 400 - 10 = 390. When the other view's remake drops its width,
// the skipped constraint applies: the child becomes 50 wide, and the other view follows through
// the equality.
TEST_F(BuilderChange, SkippedConstraintReturnsWhenTheConflictIsRemoved) {
    auto other = addChild(root);
    other->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(0);
        make.width().equalTo(100);
        make.height().equalTo(10);
    });
    child->makeConstraints([&](ConstraintMaker& make) {
        make.left().bottom().equalTo(root);
        make.height().equalTo(10);
        make.width().equalTo(other);
    });
    testing::internal::CaptureStderr();
    child->makeConstraints([&](ConstraintMaker& make) { make.width().equalTo(50); });
    root->layoutIfNeeded();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "layout: unsatisfiable, skipped: View.width == 50\n");
    EXPECT_TRUE(hasFrame(*child, {0, 390, 100, 10}));

    other->remakeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(0);
        make.height().equalTo(10);
    });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*child, {0, 390, 50, 10}));
    EXPECT_TRUE(hasFrame(*other, {0, 0, 50, 10}));
}

// The stranger is in no tree shared with the child, and the orphan has no superview for its
// constant to refer to. Both constraints are reported and skipped, and the child's left falls to
// 0. The count of 3 (top, width, height) shows the constraint to the stranger is not kept.
TEST_F(BuilderChange, ConstraintToAnotherTreeIsReportedAndSkipped) {
    auto stranger = std::make_shared<View>(Rect{0, 0, 10, 10});
    auto orphan = std::make_shared<View>();
    testing::internal::CaptureStderr();
    child->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(stranger);
        make.top().equalTo(5);
        make.size().equalTo(Size{10, 10});
    });
    orphan->makeConstraints([&](ConstraintMaker& make) { make.left().equalTo(3); });
    root->layoutIfNeeded();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "layout: no common ancestor, skipped: View.left == View.left\n"
              "layout: no view to relate to, skipped: View.left == (none).left + 3\n");
    EXPECT_TRUE(hasFrame(*child, {0, 5, 10, 10}));
    EXPECT_EQ(constraintCount(*child), 3u);
}

} // namespace
} // namespace builder_test
