/*
 * Exercises the view hierarchy: subview order as drawing and hit order, moving views between
 * parents, refusing cycles, the will and did hooks around superview and window changes, hit
 * testing, point and rect conversion through frames and bounds origins, layout marking, tag
 * search, and which window rects a change marks for redisplay. Views are held by shared_ptr and
 * compared by pointer; HookView and BackdropView override hooks to record moves or act on them.
 */
#include "platform/ui/views/View.h"

#include "platform/ui/views/Window.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ui::Point;
using ui::Rect;
using ui::View;

// Records the hierarchy hooks it receives.
class HookView : public View {
public:
    using View::View;
    // Shared by the views of one test so their hooks land in one sequence; while null, nothing is
    // written.
    std::vector<std::string>* log = nullptr;
    std::string name;

    void willMoveToSuperview(View* s) override { note(s ? "willMoveTo" : "willMoveToNull"); }
    void didMoveToSuperview() override { note("didMove"); }
    void willMoveToWindow(ui::Window* w) override { note(w ? "willWindow" : "willNoWindow"); }
    void didMoveToWindow() override { note(window() ? "didWindow" : "didNoWindow"); }

private:
    void note(const std::string& what) {
        if (log) {
            log->push_back(name + ":" + what);
        }
    }
};

// Raw pointers of parent's subviews from back to front, for comparing orders.
std::vector<View*> order(const View& parent) {
    std::vector<View*> views;
    for (const auto& v : parent.subviews()) {
        views.push_back(v.get());
    }
    return views;
}

TEST(ViewTest, SubviewOrderIsZOrderAndReAddingMovesToTheTop) {
    auto parent = std::make_shared<View>();
    auto a = std::make_shared<View>();
    auto b = std::make_shared<View>();
    auto c = std::make_shared<View>();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->addSubview(c);
    // Adding a view already present moves it to the end, the front: b, c, a.
    parent->addSubview(a);
    EXPECT_EQ(order(*parent), (std::vector<View*>{b.get(), c.get(), a.get()}));
    parent->insertSubviewBelow(a, *b);
    EXPECT_EQ(order(*parent), (std::vector<View*>{a.get(), b.get(), c.get()}));
    parent->insertSubviewAbove(a, *c);
    EXPECT_EQ(order(*parent), (std::vector<View*>{b.get(), c.get(), a.get()}));
    parent->bringSubviewToFront(*b);
    parent->sendSubviewToBack(*a);
    // bringSubviewToFront puts b last and sendSubviewToBack puts a first.
    EXPECT_EQ(order(*parent), (std::vector<View*>{a.get(), c.get(), b.get()}));

    auto other = std::make_shared<View>();
    // Adding c to another view takes it out of parent first.
    other->addSubview(c);
    EXPECT_EQ(order(*parent), (std::vector<View*>{a.get(), b.get()}));
    EXPECT_EQ(c->superview(), other);
    c->removeFromSuperview();
    EXPECT_FALSE(c->superview());
    EXPECT_TRUE(other->subviews().empty());
}

// Puts a backdrop under itself as it joins a parent.
class BackdropView : public View {
public:
    std::shared_ptr<View> backdrop = std::make_shared<View>();
    // This runs before the card is inserted, so the backdrop is added first and the card still
    // ends above it.
    void willMoveToSuperview(View* parent) override {
        if (parent) {
            parent->addSubview(backdrop);
        }
    }
};

TEST(ViewTest, AddedViewLandsAboveSiblingsItsHooksAdd) {
    auto parent = std::make_shared<View>();
    auto card = std::make_shared<BackdropView>();
    parent->addSubview(card);
    EXPECT_EQ(order(*parent), (std::vector<View*>{card->backdrop.get(), card.get()}));
}

TEST(ViewTest, RefusesCyclesAndSelf) {
    auto parent = std::make_shared<View>();
    auto child = std::make_shared<View>();
    parent->addSubview(child);
    // Both calls are ignored: child adding its own parent would make a cycle, and a view cannot
    // hold itself; parent keeps its one child and gains no superview.
    child->addSubview(parent);
    parent->addSubview(parent);
    EXPECT_FALSE(parent->superview());
    EXPECT_EQ(parent->subviews().size(), 1u);
}

TEST(ViewTest, HooksRunAroundMovesIntoAndOutOfAWindow) {
    std::vector<std::string> log;
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 100, 100});
    auto outer = std::make_shared<HookView>();
    auto inner = std::make_shared<HookView>();
    outer->log = inner->log = &log;
    outer->name = "outer";
    inner->name = "inner";
    outer->addSubview(inner);
    log.clear();

    window->addSubview(outer);
    // The moved view's superview hook comes first, then the window hooks of it and each
    // descendant, all before the matching did-hooks in the same order; removal runs the same
    // sequence with null.
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer:willMoveTo", "outer:willWindow", "inner:willWindow",
                                        "outer:didMove", "outer:didWindow", "inner:didWindow"}));
    log.clear();
    outer->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"outer:willMoveToNull", "outer:willNoWindow",
                                             "inner:willNoWindow", "outer:didMove",
                                             "outer:didNoWindow", "inner:didNoWindow"}));
}

TEST(ViewTest, HitTestingSkipsHiddenTransparentDisabledAndOutOfBoundsViews) {
    struct Case {
        const char* name;
        std::function<void(View& child)> change;
        Point point;
        bool hitsChild;
    };
    // Each case runs on a fresh root holding parent (0..50) holding child (10..30); for outside
    // its own bounds, (5, 5) is in the parent but not in the child.
    const std::vector<Case> cases = {
        {"plain", [](View&) {}, {15, 15}, true},
        {"hidden", [](View& c) { c.setHidden(true); }, {15, 15}, false},
        {"transparent", [](View& c) { c.setAlpha(0); }, {15, 15}, false},
        {"not interactive", [](View& c) { c.setUserInteractionEnabled(false); }, {15, 15}, false},
        {"outside its own bounds", [](View&) {}, {5, 5}, false},
        {"outside the parent",
         [](View& c) {
             // The child then spans 40..70 in a 50-point parent, so (55, 55) is inside the child
             // but outside the parent, and the parent's bounds stop the hit.
             c.setFrame({40, 40, 30, 30});
         },
         {55, 55},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
        auto parent = std::make_shared<View>(Rect{0, 0, 50, 50});
        auto child = std::make_shared<View>(Rect{10, 10, 20, 20});
        root->addSubview(parent);
        parent->addSubview(child);
        c.change(*child);
        auto hit = root->hitTest(c.point);
        EXPECT_EQ(hit == child, c.hitsChild);
    }
}

TEST(ViewTest, TopmostSiblingWinsTheHit) {
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto below = std::make_shared<View>(Rect{0, 0, 50, 50});
    auto above = std::make_shared<View>(Rect{0, 0, 50, 50});
    root->addSubview(below);
    root->addSubview(above);
    EXPECT_EQ(root->hitTest({10, 10}), above);
    above->setUserInteractionEnabled(false);
    // With above no longer taking touches, the hit falls through to the sibling under it.
    EXPECT_EQ(root->hitTest({10, 10}), below);
}

TEST(ViewTest, ConvertsPointsThroughFramesAndBoundsOrigins) {
    auto root = std::make_shared<View>(Rect{0, 0, 300, 300});
    auto scroller = std::make_shared<View>(Rect{10, 20, 100, 100});
    scroller->setBounds({0, 50, 100, 100});
    auto item = std::make_shared<View>(Rect{5, 60, 10, 10});
    auto other = std::make_shared<View>(Rect{200, 200, 50, 50});
    root->addSubview(scroller);
    scroller->addSubview(item);
    root->addSubview(other);
    // (1, 2) in item, plus item's origin (5, 60), is (6, 62) in scroller's bounds; less the bounds
    // origin (0, 50) that is (6, 12); plus scroller's origin (10, 20) it is (16, 32) in root.
    EXPECT_EQ(item->convertPointToView({1, 2}, nullptr), (Point{16, 32}));
    EXPECT_EQ(item->convertPointFromView({16, 32}, nullptr), (Point{1, 2}));
    // Item's origin is (15, 30) in root and other starts at (200, 200), giving (−185, −170).
    EXPECT_EQ(item->convertPointToView({0, 0}, other.get()), (Point{-185, -170}));
    EXPECT_EQ(other->convertRectFromView({0, 0, 10, 10}, item.get()), (Rect{-185, -170, 10, 10}));
}

TEST(ViewTest, FrameSizeChangesMarkLayoutAndCenterMovesTheOrigin) {
    auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
    view->layoutIfNeeded();
    EXPECT_FALSE(view->needsLayout());
    view->setFrame({5, 5, 10, 10});
    // Moving without resizing leaves layout clean; only a change of size marks it.
    EXPECT_FALSE(view->needsLayout());
    view->setFrame({5, 5, 20, 10});
    EXPECT_TRUE(view->needsLayout());
    view->setCenter({50, 50});
    // The center keeps the 20 by 10 size, so the origin is (50 − 10, 50 − 5).
    EXPECT_EQ(view->frame(), (Rect{40, 45, 20, 10}));
}

TEST(ViewTest, ViewWithTagSearchesDepthFirst) {
    auto root = std::make_shared<View>();
    auto a = std::make_shared<View>();
    auto b = std::make_shared<View>();
    auto deep = std::make_shared<View>();
    a->addSubview(deep);
    root->addSubview(a);
    root->addSubview(b);
    deep->setTag(7);
    b->setTag(7);
    // deep, under the first child a, is found before its sibling b with the same tag.
    EXPECT_EQ(root->viewWithTag(7), deep);
    EXPECT_EQ(root->viewWithTag(8), nullptr);
}

// A change marks what the window shows of the view, in window points: clipped by clipping
// ancestors, moved by their bounds' origins, nothing when hidden, clipped away, off the window or
// under views that fill all of the window opaquely.
TEST(ViewTest, ChangesMarkWhatTheWindowShowsOfTheView) {
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 320, 480});
    auto clip = std::make_shared<View>(Rect{0, 100, 320, 200});
    clip->setClipsToBounds(true);
    window->addSubview(clip);
    auto inClip = std::make_shared<View>(Rect{10, 150, 50, 100});
    clip->addSubview(inClip);
    auto cover = std::make_shared<View>(Rect{0, 0, 320, 480});
    cover->setHidden(true);
    window->addSubview(cover);
    auto covered = std::make_shared<View>(Rect{5, 5, 10, 10});
    cover->addSubview(covered);
    auto loose = std::make_shared<View>(Rect{0, 0, 10, 10});
    // A screen over all of the window, opaque in two parts: its bar and its body.
    auto screen = std::make_shared<View>(Rect{0, 0, 320, 480});
    auto bar = std::make_shared<View>(Rect{0, 0, 320, 64});
    auto body = std::make_shared<View>(Rect{0, 64, 320, 416});
    for (const auto& part : {bar, body}) {
        part->setBackgroundColor(ui::Color::white());
        screen->addSubview(part);
    }
    auto red = ui::Color::rgb(255, 0, 0);
    auto blue = ui::Color::rgb(0, 0, 255);
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<Rect> marked;
    };
    // The cases run in order on the same tree, each building on the last. At first inClip is at
    // (10, 250, 50, 100) in the window; the clip ends at y 300, so 50 points of its height are
    // marked.
    const Case cases[] = {
        {"a colour, clipped", [&] { inClip->setBackgroundColor(red); }, {{10, 250, 50, 50}}},
        {"the same colour again", [&] { inClip->setBackgroundColor(red); }, {}},
        {"the clip's content scrolled",
         [&] {
             // A bounds origin at y 100 puts inClip at 100 + 150 − 100 = 150 in the window, inside
             // the clip, so the next case marks all of it.
             clip->setBounds({0, 100, 320, 200});
         },
         {{0, 100, 320, 200}}},
        {"scrolled content", [&] { inClip->setAlpha(0.5); }, {{10, 150, 50, 100}}},
        {"scrolled out of the clip",
         [&] {
             // Now inClip sits at y −50..50, outside the clip's 100..300, so the next change marks
             // nothing.
             clip->setBounds({0, 300, 320, 200});
         },
         {{0, 100, 320, 200}}},
        {"a view clipped away", [&] { inClip->setCornerRadius(4); }, {}},
        {"a view under a hidden one", [&] { covered->setBackgroundColor(red); }, {}},
        {"a view in no window", [&] { loose->setBackgroundColor(red); }, {}},
        {"hidden and shown", [&] { cover->setHidden(false); }, {{0, 0, 320, 480}}},
        {"moved",
         [&] {
             // The old and the new rect are both marked, since cover is shown by now.
             covered->setFrame({100, 5, 10, 10});
         },
         {{5, 5, 10, 10}, {100, 5, 10, 10}}},
        {"removed", [&] { covered->removeFromSuperview(); }, {{100, 5, 10, 10}}},
        {"an opaque screen over all of the window",
         [&] { window->addSubview(screen); },
         {{0, 0, 320, 480}}},
        {"a view under it", [&] { clip->setBackgroundColor(red); }, {}},
        {"its body lowered a point",
         [&] {
             // The new frame within the window, y 65..480, lies inside the old one, and only the
             // old rect is expected; with the strip at y 64..65 now uncovered, the screen no
             // longer fills the window, so the next case marks the clip's whole rect though the
             // body still lies over it.
             body->setFrame({0, 65, 320, 416});
         },
         {{0, 64, 320, 416}}},
        {"a view under it where a strip shows",
         [&] { clip->setBackgroundColor(blue); },
         {{0, 100, 320, 200}}},
    };
    // Drops what building the tree marked, so each case sees only its own marks.
    window->takeNeedsDisplayRects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(window->takeNeedsDisplayRects(), c.marked);
    }
}

} // namespace
