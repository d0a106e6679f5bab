/*
 * Checks how builder constraints follow views as the view tree changes. When a view is removed, it
 * drops its constraints to views outside its subtree and keeps those inside it. A subtree that
 * joins another tree is solved there, and destroyed views are not kept alive by constraints. A
 * view whose own constraints all fail keeps its frame. The last two tests count layoutSubviews
 * calls and check that frames set during layoutSubviews feed the same layout call. Frames are in
 * superview coordinates, so c's frame is relative to a.
 */
#include "platform/ui/layout/ViewLayout.h"
#include "tests/ui/layout/BuilderFixture.h"

#include <vector>

namespace builder_test {
namespace {

// a at (10, 10), b to its right, c inside a.
class BuilderHierarchy : public testing::Test {
protected:
    // Traced: a is (10, 10, 20, 20). b's left is a's right, 30, plus 5, and b takes a's top and
    // size, so b is (35, 10, 20, 20). c is a's bounds inset 2 on every edge, so it is (2, 2, 16,
    // 16) in a's coordinates.
    void SetUp() override {
        a->makeConstraints([&](ConstraintMaker& make) {
            make.left().top().equalTo(root).offset(10);
            make.size().equalTo(Size{20, 20});
        });
        b->makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(layout::right(a)).offset(5);
            make.top().equalTo(a);
            make.size().equalTo(a);
        });
        c->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(a).inset(2); });
        root->layoutIfNeeded();
    }

    // Members are initialised in declaration order, so root must be declared before a and b are
    // added to it, and a before c is added to it.
    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 400, 400});
    std::shared_ptr<View> a = addChild(root);
    std::shared_ptr<View> b = addChild(root);
    std::shared_ptr<View> c = addChild(a);
};

TEST_F(BuilderHierarchy, RemovedViewLosesItsConstraintsToTheRestOfTheTree) {
    EXPECT_TRUE(hasFrame(*b, {35, 10, 20, 20}));
    a->removeFromSuperview();
    root->layoutIfNeeded();
    // make.size() gave two constraints, and they relate only to a, so they survive. a's left and
    // top named root, and b's four constraints all named a, so those go.
    EXPECT_EQ(a->layoutState().constraints().size(), 2u) << "its size stays";
    EXPECT_EQ(b->layoutState().constraints().size(), 0u) << "b related only to a";
    EXPECT_TRUE(hasFrame(*b, {35, 10, 20, 20})) << "left as it was";

    // Inside its own subtree the constraints still hold.
    a->updateConstraints([&](ConstraintMaker& make) { make.width().equalTo(40); });
    // a is now the root of its own tree, so laying it out alone solves c: 40 - 2 - 2 = 36 wide and
    // 20 - 4 = 16 high.
    a->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*c, {2, 2, 36, 16}));

    // Coming back does not bring back what was lost.
    root->addSubview(a);
    root->layoutIfNeeded();
    // a still has its size constraints, so it is solved again and its unset origin comes out 0, 0.
    // b, with no constraint at all, is not touched, unlike a.
    EXPECT_TRUE(hasFrame(*a, {0, 0, 40, 20})) << "nothing places it any more";
    EXPECT_TRUE(hasFrame(*c, {2, 2, 36, 16}));
    EXPECT_TRUE(hasFrame(*b, {35, 10, 20, 20}));
}

TEST_F(BuilderHierarchy, MovedSubtreeKeepsItsInnerConstraints) {
    // other is placed by its frame alone, at (100, 100) in root.
    auto other = addChild(root, Rect{100, 100, 200, 200});
    other->addSubview(a);
    // The expected frame follows only these new constraints and the size from SetUp, so the height
    // stays 20 while the width becomes 100.
    a->makeConstraints([&](ConstraintMaker& make) { make.left().top().equalTo(other).offset(50); });
    a->updateConstraints([&](ConstraintMaker& make) { make.width().equalTo(100); });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*a, {50, 50, 100, 20}));
    // c keeps its inset-2 constraint to a, giving 100 - 4 = 96 by 20 - 4 = 16.
    EXPECT_TRUE(hasFrame(*c, {2, 2, 96, 16}));
}

TEST(BuilderTrees, TreeJoiningAWindowBringsItsConstraints) {
    auto panel = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto content = addChild(panel);
    content->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(panel).inset(10); });
    panel->layoutIfNeeded();
    // panel has no superview yet, so its own layout solves content: 100 - 20 = 80 on each side.
    EXPECT_TRUE(hasFrame(*content, {10, 10, 80, 80}));

    auto window = std::make_shared<View>(Rect{0, 0, 375, 667});
    window->addSubview(panel);
    panel->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(window).inset(20); });
    // The call is made on content, yet it also places its ancestor panel: panel is 375 - 40 by 667
    // - 40, and content is 335 - 20 by 627 - 20.
    content->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*panel, {20, 20, 335, 627}));
    EXPECT_TRUE(hasFrame(*content, {10, 10, 315, 607}));
}

TEST_F(BuilderHierarchy, DestroyedViewsLeaveNothingBehind) {
    // Weak pointers observe a and c without owning them, so the expired checks show nothing else
    // still holds either view.
    std::weak_ptr<View> weakA = a;
    std::weak_ptr<View> weakC = c;
    a->removeFromSuperview();
    a.reset();
    c.reset();
    EXPECT_TRUE(weakA.expired());
    EXPECT_TRUE(weakC.expired());
    root->layoutIfNeeded();
    EXPECT_EQ(b->layoutState().constraints().size(), 0u);
    // b can be given fresh constraints once its old ones are gone: left is root + 7, top is the
    // constant 0, and the size is 20 by 20.
    b->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(root).offset(7);
        make.top().equalTo(0);
        make.size().equalTo(Size{20, 20});
    });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*b, {7, 0, 20, 20}));
}

TEST(BuilderTrees, RestOfTheTreeStaysLaidOutWhenMostOfItLeaves) {
    // Traced: bar is 375 by 44 at the top, and screen starts at bar's bottom, 44, and fills the
    // rest, 623 high.
    auto root = std::make_shared<View>(Rect{0, 0, 375, 667});
    auto bar = addChild(root);
    bar->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().right().equalTo(root);
        make.height().equalTo(44);
    });
    auto screen = addChild(root);
    screen->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(bar));
        make.left().right().bottom().equalTo(root);
    });
    std::vector<std::shared_ptr<View>> rows;
    // The closures capture i by reference, so they must run within their own iteration. Row i sits
    // 50·i below screen's top, so rows[7] is at y 350.
    for (int i = 0; i < 8; ++i) {
        auto row = addChild(screen);
        // title's constraints set only left and centre, so its 60 by 20 size comes from SizedView.
        // It is centred in the 50-high row at (50 - 20) / 2 = 15.
        auto title = addChild<SizedView>(row, Size{60, 20});
        row->makeConstraints([&](ConstraintMaker& make) {
            make.left().right().equalTo(screen);
            make.top().equalTo(screen).offset(50 * i);
            make.height().equalTo(50);
        });
        title->makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(row).offset(15);
            make.centerY().equalTo(row);
        });
        rows.push_back(row);
    }
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*rows[7], {0, 350, 375, 50}));

    // Removing screen drops its constraints to root and bar. Its rows' constraints all lie within
    // screen's subtree, so they stay.
    screen->removeFromSuperview();
    bar->updateConstraints([&](ConstraintMaker& make) { make.height().equalTo(64); });
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*bar, {0, 0, 375, 64})) << "what stays is still solved";

    // The rows keep their own constraints and are laid out in the tree they join.
    auto other = std::make_shared<View>(Rect{0, 0, 320, 480});
    other->addSubview(screen);
    // screen lost its constraints to root and bar, so it needs one in the new tree. The rows then
    // take other's width, 320, and keep y 350.
    screen->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(other); });
    other->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*screen, {0, 0, 320, 480}));
    EXPECT_TRUE(hasFrame(*rows[7], {0, 350, 320, 50}));
    EXPECT_TRUE(hasFrame(*rows[7]->subviews().front(), {15, 15, 60, 20}));
}

TEST(BuilderTrees, ViewReferredToBeforeItsOwnConstraintsIsHeldWhenTheyAllFail) {
    auto root = std::make_shared<View>(Rect{0, 0, 300, 300});
    // anchor is placed by its frame alone, at x 30 with width 10.
    auto anchor = addChild(root, Rect{30, 40, 10, 10});
    auto follower = addChild(root);
    follower->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(layout::right(anchor));
        make.width().equalTo(anchor);
        make.width().equalTo(5);
    });
    // Made later, so installed later: it contradicts the width the follower fixed.
    anchor->makeConstraints([&](ConstraintMaker& make) { make.width().equalTo(10); });
    // anchor's width = 10 is installed after the follower's constraints and contradicts the width
    // of 5 they fix, so anchor ends with no constraint in place. Its frame is not rewritten, but
    // the solve holds it at x 30, so follower's left is 30 + 5 = 35.
    root->layoutIfNeeded();
    EXPECT_TRUE(hasFrame(*anchor, {30, 40, 10, 10})) << "a view with no constraint in place";
    EXPECT_EQ(follower->frame().x(), 35) << "the anchor is held at its x";
}

TEST(BuilderTrees, ViewOutlivingItsRootDropsConstraintsToTheDeadRoot) {
    std::shared_ptr<View> survivor;
    {
        auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
        survivor = addChild(root);
        survivor->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(root); });
        root->layoutIfNeeded();
        EXPECT_TRUE(hasFrame(*survivor, {0, 0, 100, 100}));
    }
    // root was destroyed at the end of the block, and the edges constraints named it.
    EXPECT_EQ(survivor->superview(), nullptr);
    survivor->makeConstraints([&](ConstraintMaker& make) { make.width().equalTo(30); });
    survivor->layoutIfNeeded();
    // Only the new width remains, so survivor is solved with it alone: x, y and height come out 0
    // and width is 30.
    EXPECT_TRUE(hasFrame(*survivor, {0, 0, 30, 0}));
    EXPECT_EQ(survivor->layoutState().constraints().size(), 1u);
}

TEST(BuilderPasses, OnlyViewsMarkedNeedingLayoutRunLayoutSubviews) {
    auto root = std::make_shared<CountingView>();
    root->setFrame({0, 0, 300, 300});
    std::vector<std::shared_ptr<CountingView>> views;
    for (int i = 0; i < 3; ++i) {
        auto v = addChild<CountingView>(root);
        v->makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(10);
            make.top().equalTo(50 * i);
            make.size().equalTo(Size{40, 40});
        });
        views.push_back(v);
    }
    // Reads the layoutSubviews tallies in the order root, views[0], views[1], views[2].
    auto counts = [&] {
        return std::vector<int>{root->layouts, views[0]->layouts, views[1]->layouts,
                                views[2]->layouts};
    };
    root->layoutIfNeeded();
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1}));

    views[0]->updateConstraints([&](ConstraintMaker& make) { make.width().equalTo(60); });
    root->layoutIfNeeded();
    // Only views[0] changed size, so only it lays out again. root's frame is unchanged, so it does
    // not.
    EXPECT_EQ(counts(), (std::vector<int>{1, 2, 1, 1})) << "a resized view lays out again";

    views[1]->updateConstraints([&](ConstraintMaker& make) { make.left().equalTo(30); });
    root->layoutIfNeeded();
    root->layoutIfNeeded();
    // The second call finds nothing pending, and a change of position alone marks nothing for
    // layout.
    EXPECT_EQ(counts(), (std::vector<int>{1, 2, 1, 1})) << "a move alone lays out nothing";
    EXPECT_TRUE(hasFrame(*views[1], {30, 50, 40, 40}));
}

TEST(BuilderPasses, FramesSetInLayoutSubviewsAreSettledInTheSameCall) {
    auto root = std::make_shared<View>(Rect{0, 0, 300, 300});
    auto parent = addChild<CountingView>(root);
    parent->setFrame({0, 0, 300, 100});
    auto placed = addChild(parent);
    auto follower = addChild(parent);
    // Runs inside parent's layoutSubviews and sets placed's frame by hand, half as wide as parent.
    parent->onLayout = [&](CountingView& v) {
        placed->setFrame({0, 0, v.bounds().width() / 2, 50});
    };
    follower->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(layout::right(placed));
        make.top().equalTo(layout::bottom(placed));
        make.size().equalTo(Size{10, 10});
    });
    root->layoutIfNeeded();
    // follower's constraints see the frame set during that same call: x = 300 / 2 = 150, y = 50.
    EXPECT_TRUE(hasFrame(*follower, {150, 50, 10, 10}));

    parent->setFrame({0, 0, 200, 100});
    root->layoutIfNeeded();
    // Shrinking parent to 200 marks it for layout again. placed becomes 100 wide, so follower's x
    // becomes 100.
    EXPECT_TRUE(hasFrame(*follower, {100, 50, 10, 10}));
}

} // namespace
} // namespace builder_test
