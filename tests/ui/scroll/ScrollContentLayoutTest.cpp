/*
 * Checks how a scroll view pinned to the window takes its content size from constraints that run
 * from its subviews to its own edges. The fixture adds the scroll view to ScrollTest's window with
 * the logging delegate, and add puts a fresh view inside it for a case to constrain. Each table
 * case builds its views, lays out the window, compares the scroll frame, content size and child
 * frames, then removes its views so the next case starts empty. Two more tests check that a
 * constraint change keeps the offset and that a content size set directly is kept.
 */
#include "ScrollTesting.h"
#include "platform/ui/layout/ConstraintMaker.h"

#include <functional>

namespace {

using foundation::Rect;
using foundation::Size;
using layout::ConstraintMaker;
using ui::ScrollView;
using ui::View;

// A scroll view pinned to the window's edges.
class ScrollContentLayoutTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        scroll = std::make_shared<ScrollView>();
        scroll->setDelegate(log);
        window->addSubview(scroll);
        // Pinning to the window gives the scroll view a 375 by 667 frame in every case, whatever
        // its content.
        scroll->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(window); });
    }

    // Returns the view unconstrained; the caller's constraints decide its frame and, through the
    // scroll view's edges, the content size.
    std::shared_ptr<View> add() {
        auto view = std::make_shared<View>();
        scroll->addSubview(view);
        return view;
    }

    std::shared_ptr<ScrollView> scroll;
};

TEST_F(ScrollContentLayoutTest, ConstraintsToTheEdgesSizeTheContent) {
    struct Case {
        const char* name;
        // build returns its views in the same order as frames, which the loop pairs by index.
        std::function<std::vector<std::shared_ptr<View>>()> build;
        Size content;
        std::vector<Rect> frames;
    };
    const std::vector<Case> cases = {
        {"one content view",
         [&] {
             auto content = add();
             content->makeConstraints([&](ConstraintMaker& make) {
                 make.edges().equalTo(scroll);
                 // Tying the width to the scroll view's closes the horizontal chain at 375, so
                 // only the height constant decides the scroll length.
                 make.width().equalTo(scroll);
                 make.height().equalTo(1500.0);
             });
             return std::vector{content};
         },
         {375, 1500},
         {{0, 0, 375, 1500}}},
        {"a chain with margins",
         [&] {
             auto a = add();
             auto b = add();
             a->makeConstraints([&](ConstraintMaker& make) {
                 // a spans y 10 to 110; b starts 20 below it at 130 and ends at 180, and its
                 // bottom sits 30 above the content's bottom, so the content is 180 + 30 = 210
                 // high.
                 make.top().equalTo(scroll).offset(10);
                 make.left().right().equalTo(scroll);
                 make.width().equalTo(scroll);
                 make.height().equalTo(100.0);
             });
             b->makeConstraints([&](ConstraintMaker& make) {
                 make.top().equalTo(layout::bottom(a)).offset(20);
                 make.left().equalTo(scroll).offset(15);
                 make.size().equalTo(Size{100, 50});
                 make.bottom().equalTo(scroll).offset(-30);
             });
             return std::vector{a, b};
         },
         {375, 210},
         {{0, 10, 375, 100}, {15, 130, 100, 50}}},
        {"pages side by side",
         [&] {
             std::vector<std::shared_ptr<View>> pages;
             for (int i = 0; i < 4; ++i) {
                 auto page = add();
                 page->makeConstraints([&](ConstraintMaker& make) {
                     make.top().equalTo(scroll).offset(15);
                     make.bottom().equalTo(scroll);
                     make.width().equalTo(scroll);
                     // pages is read before this page is pushed, so the first page is pinned to
                     // the scroll view's left and each later one to the previous page's right;
                     // four 375-wide pages closed by the last page's right give a width of 1500.
                     if (pages.empty()) {
                         make.left().equalTo(scroll);
                     } else {
                         make.left().equalTo(layout::right(pages.back()));
                     }
                     if (i == 3) {
                         make.right().equalTo(scroll);
                     }
                 });
                 pages.push_back(page);
             }
             // The height is the scroll view's own.
             pages.front()->makeConstraints(
                 [&](ConstraintMaker& make) { make.height().equalTo(scroll).offset(-15); });
             return pages;
         },
         {1500, 667},
         {{0, 15, 375, 652}, {375, 15, 375, 652}, {750, 15, 375, 652}, {1125, 15, 375, 652}}},
        {"only the height pinned",
         [&] {
             auto content = add();
             content->makeConstraints([&](ConstraintMaker& make) {
                 // Left and width go to the window, not the scroll view, so nothing spans the
                 // content horizontally and its width comes out 0, while top, bottom and the 900
                 // height make it 900 high; the view's own frame is still 375 wide.
                 make.top().bottom().equalTo(scroll);
                 make.left().equalTo(window);
                 make.width().equalTo(window);
                 make.height().equalTo(900.0);
             });
             return std::vector{content};
         },
         {0, 900},
         {{0, 0, 375, 900}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Layout must write nothing to standard error in any case.
        testing::internal::CaptureStderr();
        auto views = c.build();
        window->layoutIfNeeded();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(scroll->frame(), (Rect{0, 0, 375, 667}));
        EXPECT_EQ(scroll->contentSize(), c.content);
        for (std::size_t i = 0; i < views.size(); ++i) {
            EXPECT_EQ(views[i]->frame(), c.frames[i]) << i;
        }
        // Removing the views drops their constraints, so they cannot combine with the next case's.
        for (auto& view : views) {
            view->removeFromSuperview();
        }
    }
    // Content size changes made by layout never reach the delegate.
    EXPECT_TRUE(log->events.empty());
}

TEST_F(ScrollContentLayoutTest, ContentFollowsItsConstraintsAndNotTheOffset) {
    auto content = add();
    content->makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(scroll);
        make.width().equalTo(scroll);
        make.height().equalTo(1500.0);
    });
    window->layoutIfNeeded();
    scroll->setContentOffset({0, 400});
    // Clearing drops the didScroll from the set, so only what follows the height change is
    // checked.
    log->clear();

    // Raising the height to 2500 grows the content size but leaves the offset at 400 and the
    // content at its origin.
    content->updateConstraints([&](ConstraintMaker& make) { make.height().equalTo(2500.0); });
    window->layoutIfNeeded();
    EXPECT_EQ(scroll->contentSize(), (Size{375, 2500}));
    EXPECT_EQ(content->frame(), (Rect{0, 0, 375, 2500}));
    EXPECT_EQ(scroll->contentOffset(), (foundation::Point{0, 400}));
    EXPECT_TRUE(log->events.empty());
}

TEST_F(ScrollContentLayoutTest, AnExplicitContentSizeWins) {
    // The explicit size is set before any constraints; layout still sizes the view to 1500 from
    // them, while the content size stays 100.
    scroll->setContentSize({375, 100});
    auto content = add();
    content->makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(scroll);
        make.width().equalTo(scroll);
        make.height().equalTo(1500.0);
    });
    window->layoutIfNeeded();
    EXPECT_EQ(scroll->contentSize(), (Size{375, 100}));
    EXPECT_EQ(content->frame(), (Rect{0, 0, 375, 1500}));
}

} // namespace
