/*
 * Tests the say screen by opening it on a 375 by 667 window, tapping the like and comment buttons
 * in section headers, and then checking each section's row count, the section the screen reports
 * as liked, and the text of the cells. open() must run first because it sets screen and table,
 * which every helper uses. scrollTo sets the offset and settles several times, because rows laid
 * out as they come on screen change the positions the target is computed from. Each case reopens
 * the screen so that taps in one case do not carry into the next, and snapshots record the start,
 * liked and scrolled-to-end states.
 */
#include "feed/QRVCommentDetailsCell.h"
#include "feed/QRVCommentPublickCell.h"
#include "feed/QRVSayDetailsVC.h"
#include "feed/QRVTestSayVC.h"
#include "feed/QRVTestSayView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "tests/feed/FeedFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

static_assert(std::is_base_of_v<ui::TableViewCell, QRVCommentPublickCell>);
static_assert(std::is_base_of_v<ui::TableViewCell, QRVCommentDetailsCell>);
static_assert(std::is_base_of_v<XQNavController, QRVSayDetailsVC>);

// Expected text of the liked row: the same phrase 18 times, which the second test requires to wrap
// over several lines.
std::string likeText() {
    std::string text;
    for (int i = 0; i < 18; ++i) {
        text += "点赞啦啦~~";
    }
    return text;
}

class TestSayScreenTest : public feedtest::FeedFixture {
protected:
    // A fresh application with the screen pushed on the Home tab's stack.
    void open() {
        launchOn({375, 667});
        screen = std::make_shared<QRVTestSayVC>();
        navAt(kHomeTab)->pushViewController(screen, true);
        settle();
        table = screen->sayTab();
    }
    double maxOffset() const {
        // Clamped at zero so that content shorter than the table gives offset 0 and never a
        // negative one.
        return std::max(0.0, table->contentSize().height - table->bounds().height());
    }
    // Scrolls to the offset target() names, again as headers and rows coming on screen take
    // their measured heights.
    void scrollTo(const std::function<double()>& target) {
        // target() is evaluated again on each pass, because settle() can replace estimated heights
        // with measured ones and move the rows it measures.
        for (int i = 0; i < 6; ++i) {
            table->setContentOffset({0, std::clamp(target(), 0.0, maxOffset())});
            settle();
        }
    }
    // The section's header with its bottom, where its buttons are, at the table's bottom.
    std::shared_ptr<QRVTestSayView> showHeader(int section) {
        scrollTo([&] {
            // A header sits directly above its section's first row. Subtracting the table's height
            // puts the header's bottom edge at the table's bottom edge: with row 0 at y 900 and a
            // table 600 high, the offset is 300.
            return table->rectForRowAtIndexPath({section, 0}).y() - table->bounds().height();
        });
        // The cast gives null when the header is not a QRVTestSayView, and callers assert against
        // that.
        return std::dynamic_pointer_cast<QRVTestSayView>(table->headerViewForSection(section));
    }
    std::shared_ptr<ui::TableViewCell> showRow(ui::IndexPath path) {
        // Puts the row's top 100 points below the top of the table.
        scrollTo([&] { return table->rectForRowAtIndexPath(path).y() - 100; });
        return table->cellForRowAtIndexPath(path);
    }
    std::vector<int> rowCounts() {
        std::vector<int> counts;
        for (int s = 0; s < table->numberOfSections(); ++s) {
            counts.push_back(table->numberOfRowsInSection(s));
        }
        return counts;
    }

    std::shared_ptr<QRVTestSayVC> screen;
    std::shared_ptr<ui::TableView> table;
};

TEST_F(TestSayScreenTest, TapsOnTheHeadersButtonsMoveTheCountAndTheLikeText) {
    enum class Button { Like, Comment };
    struct Tap {
        Button button;
        int section;
    };
    struct Case {
        const char* name;
        std::vector<Tap> taps;
        std::vector<int> rows;
        int likedSection;
    };
    const int none = QRVTestSayVC::kNoSection;
    // Each case gives its taps, the expected row counts for sections 0 to 9 in order, and the
    // expected liked section. A like on a second section leaves no section liked.
    const std::vector<Case> cases = {
        {"start", {}, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, none},
        {"like on 5", {{Button::Like, 5}}, {4, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 5},
        {"like on 5, like again on 2",
         {{Button::Like, 5}, {Button::Like, 2}},
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
         none},
        {"comment on 7", {{Button::Comment, 7}}, {3, 3, 3, 3, 3, 3, 3, 4, 3, 3}, none},
        {"like on 5, comment on 7",
         {{Button::Like, 5}, {Button::Comment, 7}},
         {3, 3, 3, 3, 3, 3, 3, 5, 3, 3},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (const Tap& t : c.taps) {
            auto header = showHeader(t.section);
            ASSERT_TRUE(header);
            // The weak pointer expires only if the table let go of the old header when it
            // reloaded, so every tap needs a fresh header from showHeader.
            std::weak_ptr<QRVTestSayView> before = header;
            tap(t.button == Button::Like ? header->likeBtn() : header->commentBtn());
            header.reset();
            EXPECT_TRUE(before.expired()) << "headers are made anew on every reload";
        }
        EXPECT_EQ(rowCounts(), c.rows);
        EXPECT_EQ(screen->selectSectionForLike(), c.likedSection);
        // In every section, the first row carries the like text only in the liked section, and the
        // last row, at index rows[s] - 1, is always a comment row.
        for (int s = 0; s < 10; ++s) {
            SCOPED_TRACE(s);
            auto first = showRow({s, 0});
            ASSERT_TRUE(first);
            EXPECT_EQ(first->textLabel()->text(), s == c.likedSection ? likeText() : "评论");
            auto last = showRow({s, c.rows[s] - 1});
            ASSERT_TRUE(last);
            EXPECT_EQ(last->textLabel()->text(), "评论");
        }
    }
}

TEST_F(TestSayScreenTest, TheLikedRowGrowsWithItsTextAndTheLastRowsCanBeReached) {
    open();
    snapshot("test_say");
    tap(showHeader(5)->likeBtn());
    auto liked = showRow({5, 0});
    auto comment = showRow({5, 1});
    ASSERT_TRUE(liked && comment);
    // Compares the liked row with the plain comment row below it in the same section.
    EXPECT_GT(table->rectForRowAtIndexPath({5, 0}).height(),
              2 * table->rectForRowAtIndexPath({5, 1}).height())
        << "the like text wraps to several lines";
    auto label = liked->textLabel();
    // The label's height is measured at its own width with a height of 1e6, which in effect has no
    // limit, so the cell must be taller than the whole wrapped text.
    EXPECT_GT(liked->frame().height(), label->sizeThatFits({label->frame().width(), 1e6}).height)
        << "the whole like text fits";
    // Showing row 1 moved the view, so row 0 is brought back into place before the snapshot.
    showRow({5, 0});
    snapshot("test_say_liked");

    scrollTo([&] { return maxOffset(); });
    const ui::Rect tableFrame = feedtest::frameInWindow(*table);
    // The table's bottom must meet the main view's bottom and the window's 667-point bottom, so no
    // rows are hidden below the screen.
    EXPECT_DOUBLE_EQ(tableFrame.maxY(), feedtest::frameInWindow(*screen->mainView()).maxY());
    EXPECT_DOUBLE_EQ(tableFrame.maxY(), 667);
    // Row {9, 2} is the last row of the last of the ten three-row sections.
    auto last = table->cellForRowAtIndexPath({9, 2});
    ASSERT_TRUE(last);
    EXPECT_LE(feedtest::frameInWindow(*last).maxY(), 667) << "the last row is on screen";
    snapshot("test_say_end");
}

} // namespace
