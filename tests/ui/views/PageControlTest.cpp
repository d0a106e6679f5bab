/*
 * Tests PageControl taps, page clamping and dot layout. The fixture puts a 375-point-wide pager
 * into the ControlsTest window. It logs each value-changed and touch-up-inside event with the page
 * current when the event fires, so a test checks both which events came and their order. A tap
 * turns one page towards the tapped half. Setters clamp silently. Dots are 7-point squares 16
 * points apart from left edge to left edge, centred in the bounds.
 */
#include "platform/ui/views/PageControl.h"

#include "tests/ui/ControlsTesting.h"

#include <string>
#include <vector>

namespace {

using ui::PageControl;

class PageControlTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        pager = std::make_shared<PageControl>(Rect{0, 600, 375, PageControl::kHeight});
        // Because the page is read when the event fires, "changed 3" shows that the page moved
        // before the event was sent.
        pager->addTarget([this](ui::Control&) { log.push_back("changed " + page()); },
                         ui::ControlEventValueChanged);
        pager->addTarget([this](ui::Control&) { log.push_back("up " + page()); },
                         ui::ControlEventTouchUpInside);
        window->addSubview(pager);
    }
    std::string page() const { return std::to_string(pager->currentPage()); }

    std::shared_ptr<PageControl> pager;
    std::vector<std::string> log;
};

TEST_F(PageControlTest, ATapTurnsOnePageTowardsItsSideWithinThePages) {
    enum Side { Left, Right };
    struct Case {
        std::string name;
        int pages, start;
        Side side;
        int page;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"back", 5, 2, Left, 1, {"changed 1", "up 1"}},
        {"forward", 5, 2, Right, 3, {"changed 3", "up 3"}},
        {"no page before the first", 5, 0, Left, 0, {"up 0"}},
        {"no page after the last", 5, 4, Right, 4, {"up 4"}},
        {"a single page", 1, 0, Right, 0, {"up 0"}},
        {"no pages", 0, 0, Right, 0, {"up 0"}},
    };
    // Value changed is logged only when the page really moves; touch up inside is logged on every
    // tap, after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pager->setNumberOfPages(c.pages);
        pager->setCurrentPage(c.start);
        log.clear();
        // Far out on either side, away from the dots: the half decides.
        tap(*pager, {c.side == Left ? 20.0 : 355.0, 18});
        EXPECT_EQ(pager->currentPage(), c.page);
        EXPECT_EQ(log, c.log);
    }
}

// The setters clamp: 9 becomes 4 of five pages and -2 becomes 0; shrinking to 2 pages pulls page 3
// to 1; a negative count becomes 0. None of them logs an event.
TEST_F(PageControlTest, SettingKeepsThePageWithinThePagesAndSendsNothing) {
    pager->setNumberOfPages(5);
    pager->setCurrentPage(9);
    EXPECT_EQ(pager->currentPage(), 4);
    pager->setCurrentPage(-2);
    EXPECT_EQ(pager->currentPage(), 0);
    pager->setCurrentPage(3);
    pager->setNumberOfPages(2);
    EXPECT_EQ(pager->currentPage(), 1);
    pager->setNumberOfPages(-1);
    EXPECT_EQ(pager->numberOfPages(), 0);
    EXPECT_EQ(pager->currentPage(), 0);
    EXPECT_TRUE(log.empty());

    // Disabled, a tap on the right half with three pages leaves the page at 0.
    pager->setEnabled(false);
    pager->setNumberOfPages(3);
    tap(*pager, {355, 18});
    EXPECT_EQ(pager->currentPage(), 0) << "a disabled control takes no taps";
}

TEST_F(PageControlTest, DotsAreSevenPointsNinePointsApartCentred) {
    struct Case {
        int pages;
        double width;
    };
    // The width is 7 per dot plus 9 between dots: three dots give 3 x 7 + 2 x 9 = 39, and none
    // gives 0. The height stays kHeight.
    for (const Case& c : {Case{0, 0}, Case{1, 7}, Case{3, 39}, Case{5, 71}}) {
        pager->setNumberOfPages(c.pages);
        EXPECT_EQ(pager->intrinsicContentSize(), (ui::Size{c.width, PageControl::kHeight}))
            << c.pages;
    }
    pager->setNumberOfPages(3);
    pager->setFrame({0, 0, 100, 37});
    // In a width of 100, the 39 points of dots start at (100 - 39) / 2 = 30.5, and dot 2 starts at
    // 30.5 + 2 x 16 = 62.5. In a height of 37, y = (37 - 7) / 2 = 15.
    EXPECT_EQ(pager->dotRect(0), (Rect{30.5, 15, 7, 7}));
    EXPECT_EQ(pager->dotRect(2), (Rect{62.5, 15, 7, 7}));

    struct Shown {
        int pages;
        bool hides;
        bool shows;
    };
    // Dots show whenever there is at least one page, except that hidesForSinglePage hides them
    // when there is exactly one.
    for (const Shown& s : {Shown{0, false, false}, Shown{1, false, true}, Shown{1, true, false},
                           Shown{2, true, true}}) {
        pager->setNumberOfPages(s.pages);
        pager->setHidesForSinglePage(s.hides);
        EXPECT_EQ(pager->showsDots(), s.shows) << s.pages << " pages, hides " << s.hides;
    }
}

} // namespace
