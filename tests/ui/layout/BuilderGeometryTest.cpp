/*
 * These tests check the frames the constraint builder produces. They cover edges and insets,
 * centring, multipliers, inequalities against priorities, and aspect ratio. They also cover
 * buttons chained along a row, views in different subtrees, a container sized by its child, and
 * intrinsic sizes competing for space. Views without constraints keep the frames set by hand. In
 * every case `layoutIfNeeded` on an ancestor is what moves the frames.
 */
#include "tests/ui/layout/BuilderFixture.h"

#include <vector>

namespace builder_test {
namespace {

// A named constraint block, applied to a child of the given parent, and the child's expected
// frame.
struct ChildCase {
    const char* name;
    std::function<void(ConstraintMaker&, const std::shared_ptr<View>& parent)> constraints;
    Rect expected;
};

// One child of a 300 x 200 parent placed by hand at (7, 9).
TEST(BuilderGeometry, ChildOfAPlacedParent) {
    const std::vector<ChildCase> cases = {
        {"edges with insets",
         [](ConstraintMaker& make, const auto& parent) {
             // The insets are top, left, bottom, right: x = 20, y = 10, width 300 - 20 - 40 = 240,
             // height 200 - 10 - 30 = 160.
             make.edges().equalTo(parent).insets({10, 20, 30, 40});
         },
         {20, 10, 240, 160}},
        {"edges with one inset",
         [](ConstraintMaker& make, const auto& parent) { make.edges().equalTo(parent).inset(12); },
         {12, 12, 276, 176}},
        {"constants relate to the superview",
         [](ConstraintMaker& make, const auto&) {
             make.left().equalTo(10);
             make.top().equalTo(20);
             // Negative constants for right and bottom count in from the superview's far edges:
             // width 300 - 30 - 10 = 260, height 200 - 40 - 20 = 140.
             make.right().equalTo(-30);
             make.bottom().equalTo(-40);
         },
         {10, 20, 260, 140}},
        {"size and centre",
         [](ConstraintMaker& make, const auto& parent) {
             make.size().equalTo(Size{50, 30});
             // Centring 50 x 30 in 300 x 200 gives x = (300 - 50) / 2 = 125 and y = (200 - 30) / 2
             // = 85.
             make.center().equalTo(parent);
         },
         {125, 85, 50, 30}},
        {"centre with an offset",
         [](ConstraintMaker& make, const auto& parent) {
             make.width().height().equalTo(20);
             // Centre x is 150 - 40 = 110 and centre y is 100 + 10 = 110, so the 20 x 20 box
             // starts at (100, 100).
             make.centerX().equalTo(parent).offset(-40);
             make.centerY().equalTo(parent).offset(10);
         },
         {100, 100, 20, 20}},
        {"left and right with an inset, fixed height",
         [](ConstraintMaker& make, const auto& parent) {
             make.left().right().equalTo(parent).inset(16);
             make.top().equalTo(parent).offset(5);
             make.height().equalTo(44);
         },
         {16, 5, 268, 44}},
        {"multiplier and divisor on the second item",
         [](ConstraintMaker& make, const auto& parent) {
             make.width().equalTo(parent).multipliedBy(0.5);
             make.height().equalTo(parent).dividedBy(4);
             // The width is 300 x 0.5 = 150 and the height 200 / 4 = 50. Centre x is 150 x 0.5 =
             // 75, which puts the 150-wide box at x = 0.
             make.centerX().equalTo(parent).multipliedBy(0.5);
             make.top().equalTo(0);
         },
         {0, 0, 150, 50}},
        {"an inequality caps a weaker equality",
         [](ConstraintMaker& make, const auto&) {
             make.left().top().equalTo(0);
             // The required cap of 100 beats the medium equality of 200. The required floor of 60
             // beats the height of 10, even at priority 999.
             make.width().lessThanOrEqualTo(100);
             make.width().equalTo(200).priorityMedium();
             make.height().greaterThanOrEqualTo(60);
             make.height().equalTo(10).priority(999);
         },
         {0, 0, 100, 60}},
        {"the higher priority wins",
         [](ConstraintMaker& make, const auto& parent) {
             make.left().top().equalTo(0);
             make.width().equalTo(100).priorityLow();
             make.width().equalTo(150).priorityHigh();
             make.height().equalTo(parent).priorityMedium();
             // The high 150 beats the low 100. For height, the cap at 200 - 50 = 150 with priority
             // 501 outranks the medium equality of 200, as the expected 150 shows.
             make.height().lessThanOrEqualTo(parent).offset(-50).priority(501);
         },
         {0, 0, 150, 150}},
        {"an inequality that already holds changes nothing",
         [](ConstraintMaker& make, const auto& parent) {
             make.edges().equalTo(parent);
             // The edges give width 300 and right 300, which already satisfy >= 100 and <= 310, so
             // the frame stays the parent's.
             make.width().greaterThanOrEqualTo(100);
             make.right().lessThanOrEqualTo(parent).offset(10);
         },
         {0, 0, 300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<View>(Rect{0, 0, 400, 400});
        // The parent has a frame but no constraints, so layout holds it where it was put.
        auto parent = addChild(root, Rect{7, 9, 300, 200});
        auto child = addChild(parent);
        child->makeConstraints([&](ConstraintMaker& make) { c.constraints(make, parent); });
        root->layoutIfNeeded();
        EXPECT_TRUE(hasFrame(*child, c.expected));
        EXPECT_TRUE(hasFrame(*parent, {7, 9, 300, 200})) << "a held view keeps its frame";
    }
}

TEST(BuilderGeometry, AspectRatioRelatesTwoAttributesOfOneView) {
    auto root = std::make_shared<View>(Rect{0, 0, 400, 400});
    auto child = addChild(root);
    child->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(0);
        make.height().equalTo(40);
        // The width relates to the same view's height: 40 x 1.5 = 60.
        make.width().equalTo(layout::height(child)).multipliedBy(1.5);
    });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*child, {0, 0, 60, 40}));
}

// Three buttons at the right of a bar row: 24 x 24, 16 from the right, 19 apart.
class NavButtonsTest : public testing::Test {
protected:
    // Each button takes its size and vertical centre from the right button. Each button's right
    // edge is 19 left of its neighbour's left edge, so only the right button is tied to the row
    // directly.
    void SetUp() override {
        row->setFrame({249, 0, 126, 44});
        bar->addSubview(row);
        for (const auto& b : {rightBtn, middleBtn, leftBtn}) {
            row->addSubview(b);
        }
        auto self = row;
        rightBtn->makeConstraints([&](ConstraintMaker& make) {
            make.size().equalTo(Size{24, 24});
            make.centerY().equalTo(self);
            make.right().equalTo(self).offset(-16);
        });
        middleBtn->makeConstraints([&](ConstraintMaker& make) {
            make.width().height().centerY().equalTo(rightBtn);
            make.right().equalTo(layout::left(rightBtn)).offset(-19);
        });
        leftBtn->makeConstraints([&](ConstraintMaker& make) {
            make.width().height().centerY().equalTo(rightBtn);
            make.right().equalTo(layout::left(middleBtn)).offset(-19);
        });
    }

    std::shared_ptr<View> bar = std::make_shared<View>(Rect{0, 0, 375, 44});
    std::shared_ptr<View> row = std::make_shared<View>();
    std::shared_ptr<View> rightBtn = std::make_shared<View>();
    std::shared_ptr<View> middleBtn = std::make_shared<View>();
    std::shared_ptr<View> leftBtn = std::make_shared<View>();
};

TEST_F(NavButtonsTest, FillTheRowExactly) {
    row->layoutIfNeeded();
    // 16 + 24 + 19 + 24 + 19 + 24 = 126, centred in 44.
    EXPECT_TRUE(hasFrame(*rightBtn, {86, 10, 24, 24}));
    EXPECT_TRUE(hasFrame(*middleBtn, {43, 10, 24, 24}));
    EXPECT_TRUE(hasFrame(*leftBtn, {0, 10, 24, 24}));
}

// In a 200 x 64 row the right button ends at 200 - 16 = 184, so x = 160. The middle ends at 160 -
// 19 = 141, so x = 117. The left ends at 117 - 19 = 98, so x = 74. y = (64 - 24) / 2 = 20.
TEST_F(NavButtonsTest, FollowTheRowWhenItIsResizedByHand) {
    bar->layoutIfNeeded();
    row->setFrame({175, 0, 200, 64});
    bar->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*rightBtn, {160, 20, 24, 24}));
    EXPECT_TRUE(hasFrame(*middleBtn, {117, 20, 24, 24}));
    EXPECT_TRUE(hasFrame(*leftBtn, {74, 20, 24, 24}));
}

TEST(BuilderGeometry, ViewsInDifferentSubtreesRelateThroughTheCommonAncestor) {
    auto root = std::make_shared<View>(Rect{0, 0, 400, 400});
    auto panelA = addChild(root, Rect{10, 0, 100, 100});
    auto panelB = addChild(root);
    panelB->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(100);
        make.top().equalTo(50);
        make.size().equalTo(Size{100, 100});
    });
    auto a = addChild(panelA);
    auto b = addChild(panelB);
    a->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(7);
        make.top().equalTo(3);
        make.size().equalTo(Size{20, 20});
    });
    b->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(layout::right(a)).offset(5);
        make.top().equalTo(a);
        make.size().equalTo(a);
    });
    root->layoutIfNeeded();
    // a's right edge in the root is 10 + 7 + 20 = 37; b sits at 42 there, -58 inside panelB.
    EXPECT_TRUE(hasFrame(*b, {-58, -47, 20, 20}));

    // After panelA moves, a's right edge in the root is 30 + 7 + 20 = 57, so b is at 62 there: 62
    // - 100 = -38 in panelB. a's top in the root is 10 + 3 = 13: 13 - 50 = -37.
    panelA->setFrame({30, 10, 100, 100});
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*b, {-38, -37, 20, 20}));
}

// The container and its child constrain each other. The child sits 10 inside the container, and
// the container ends 10 past the child: width 10 + 50 + 10 = 70, height 10 + 40 + 10 = 60.
TEST(BuilderGeometry, ContainerHugsItsChild) {
    auto root = std::make_shared<View>(Rect{0, 0, 400, 400});
    auto container = addChild(root);
    auto child = addChild(container);
    container->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(root).offset(5);
        make.right().equalTo(layout::right(child)).offset(10);
        make.bottom().equalTo(layout::bottom(child)).offset(10);
    });
    child->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(container).offset(10);
        make.size().equalTo(Size{50, 40});
    });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*container, {5, 5, 70, 60}));
    EXPECT_TRUE(hasFrame(*child, {10, 10, 50, 40}));
}

// Once a view has any constraint, its unconstrained x, y and height come out as 0 rather than
// keeping the frame set at creation.
TEST(BuilderGeometry, AmbiguousPositionsAreZero) {
    auto root = std::make_shared<View>(Rect{0, 0, 400, 400});
    auto child = addChild(root, Rect{30, 40, 1, 1});
    child->makeConstraints([&](ConstraintMaker& make) { make.width().equalTo(80); });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*child, {0, 0, 80, 0}));
}

// A constrained view's hand-set frame lasts only until the next pass, which restores 20 inside on
// every side: 400 - 40 = 360.
TEST(BuilderGeometry, ConstrainedFrameSetByHandIsRestored) {
    auto root = std::make_shared<View>(Rect{0, 0, 400, 400});
    auto child = addChild(root);
    child->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(root).inset(20); });
    root->layoutIfNeeded();
    child->setFrame({1, 2, 3, 4});
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*child, {20, 20, 360, 360}));
}

// The priorities of the two views and the row width for one case, with the widths they should end
// up with.
struct IntrinsicCase {
    const char* name;
    float leftCompression, rightCompression, leftHugging, rightHugging;
    double rowWidth;
    double leftWidth, rightWidth;
};

// Two label-like views side by side fill a row: a short row compresses the one that resists
// less, a long row stretches the one that hugs less.
TEST(BuilderGeometry, IntrinsicSizesCompeteForTheRow) {
    // Each view wants 120. A 200 row is 40 short, and the view with lower compression resistance
    // shrinks to 80. A 300 row has 60 to spare, and the view with lower hugging grows to 180. A
    // 240 row fits both exactly.
    const std::vector<IntrinsicCase> cases = {
        {"left resists more", 750, 500, 250, 250, 200, 120, 80},
        {"right resists more", 500, 750, 250, 250, 200, 80, 120},
        {"left hugs more", 750, 750, 251, 250, 300, 120, 180},
        {"right hugs more", 750, 750, 250, 251, 300, 180, 120},
        {"room for both", 750, 750, 250, 250, 240, 120, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = std::make_shared<View>(Rect{0, 0, c.rowWidth, 44});
        auto left = addChild<SizedView>(row, Size{120, 20});
        auto right = addChild<SizedView>(row, Size{120, 20});
        left->setContentCompressionResistancePriority(c.leftCompression, ui::Axis::Horizontal);
        right->setContentCompressionResistancePriority(c.rightCompression, ui::Axis::Horizontal);
        left->setContentHuggingPriority(c.leftHugging, ui::Axis::Horizontal);
        right->setContentHuggingPriority(c.rightHugging, ui::Axis::Horizontal);
        left->makeConstraints([&](ConstraintMaker& make) { make.left().top().equalTo(row); });
        right->makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(layout::right(left));
            make.right().top().equalTo(row);
        });
        row->layoutIfNeeded();
        EXPECT_TRUE(hasFrame(*left, {0, 0, c.leftWidth, 20}));
        EXPECT_TRUE(hasFrame(*right, {c.leftWidth, 0, c.rightWidth, 20}));
    }
}

// The follower starts at 10 + 50 + 8 = 68. Once the new intrinsic width of 90 is picked up, it
// starts at 10 + 90 + 8 = 108.
TEST(BuilderGeometry, IntrinsicSizeChangeIsPickedUpOnTheNextPass) {
    auto root = std::make_shared<View>(Rect{0, 0, 400, 400});
    auto label = addChild<SizedView>(root, Size{50, 20});
    auto after = addChild(root);
    label->makeConstraints([&](ConstraintMaker& make) { make.left().top().equalTo(10); });
    after->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(layout::right(label)).offset(8);
        make.top().equalTo(label);
        make.size().equalTo(Size{10, 10});
    });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*label, {10, 10, 50, 20}));

    label->setIntrinsicSize({90, 24});
    EXPECT_TRUE(hasFrame(*label, {10, 10, 50, 20})) << "frames change only on layoutIfNeeded";
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*label, {10, 10, 90, 24}));
    EXPECT_TRUE(hasFrame(*after, {108, 10, 10, 10}));
}

} // namespace
} // namespace builder_test
