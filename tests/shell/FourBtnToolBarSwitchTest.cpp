#include "platform/ui/views/Label.h"
#include "tests/shell/ChannelBarHost.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ChannelBarHost;

class FourBtnToolBarSwitchTest : public ChannelBarHost {
protected:
    void SetUp() override {
        ChannelBarHost::SetUp();
        bar = placeBar();
    }

    double pagingOffset() const { return bar->contentScrollView()->contentOffset().x; }

    std::shared_ptr<QRVFourBtnToolBarView> bar;
};

// The page shown is the offset over the screen width to the nearest whole page, half a page
// counting as the next; its title and indicator show it as selected.
TEST_F(FourBtnToolBarSwitchTest, TheNearestPageIsTheSelectedChannel) {
    struct Case {
        double offset;
        int channel;
    };
    const Case cases[] = {{187.4, 0}, {187.5, 1}, {562.4, 1}, {562.5, 2},
                          {1125, 3},  {937.5, 3}, {937.4, 2}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        bar->contentScrollView()->setContentOffset({c.offset, 0});
        settle();
        EXPECT_EQ(selectedChannels(*bar), std::vector<int>{c.channel});
        EXPECT_TRUE(indicatorUnder(*bar, c.channel));
    }
}

// A tap pages to the channel; the channels passed on the way are selected in turn.
TEST_F(FourBtnToolBarSwitchTest, TapSlidesToTheChannelThroughTheOnesBetween) {
    tap(bar->fourthBtn());
    std::vector<int> seen{0};
    for (int frame = 0; frame < 60; ++frame) {
        advance(1.0 / 60);
        auto selected = selectedChannels(*bar);
        ASSERT_EQ(selected.size(), 1u);
        if (selected[0] != seen.back()) {
            seen.push_back(selected[0]);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_DOUBLE_EQ(pagingOffset(), 1125);
    settle();
    EXPECT_TRUE(indicatorUnder(*bar, 3));

    tap(bar->secondBtn());
    settle();
    EXPECT_DOUBLE_EQ(pagingOffset(), 375);
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{1});
    EXPECT_TRUE(indicatorUnder(*bar, 1));
}

TEST_F(FourBtnToolBarSwitchTest, TapOnTheChannelShownChangesNothing) {
    ui::Rect indicator = bar->moveView()->frame();
    tap(bar->firstBtn());
    advance(0.1);
    EXPECT_EQ(pagingOffset(), 0);
    EXPECT_EQ(bar->moveView()->frame(), indicator);
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{0});
}

// A swipe selects the next channel once the pages have moved half a page, and the first again
// when it goes back; released past half a page, the pages settle on the next one.
TEST_F(FourBtnToolBarSwitchTest, SwipeSelectsTheChannelPastHalfAPage) {
    const double y = 400;
    send({300, y}, ui::TouchPhase::Began);
    auto moveTo = [&](double x) {
        advance(1.0 / 60);
        send({x, y}, ui::TouchPhase::Moved);
        advance(1.0 / 60);
    };
    for (double x = 290; x >= 130; x -= 20) {
        moveTo(x);
    }
    ASSERT_GT(pagingOffset(), 100);
    ASSERT_LT(pagingOffset(), 187.5);
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{0});

    moveTo(60);
    ASSERT_GE(pagingOffset(), 187.5);
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{1});
    advance(0.5);
    EXPECT_TRUE(indicatorUnder(*bar, 1));

    moveTo(140);
    ASSERT_LT(pagingOffset(), 187.5);
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{0});

    moveTo(40);
    advance(0.2);
    send({40, y}, ui::TouchPhase::Ended);
    settle();
    EXPECT_DOUBLE_EQ(pagingOffset(), 375);
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{1});
    EXPECT_TRUE(indicatorUnder(*bar, 1));
}

// Bouncing is off: the pages stop at the first and the last.
TEST_F(FourBtnToolBarSwitchTest, PagesStopAtTheEnds) {
    drag({100, 400}, {300, 400});
    settle();
    EXPECT_EQ(pagingOffset(), 0);
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{0});

    bar->contentScrollView()->setContentOffset({1125, 0});
    drag({300, 400}, {100, 400});
    settle();
    EXPECT_EQ(pagingOffset(), 1125);
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{3});
}

// With fewer tables than buttons, the buttons past the last table do nothing.
TEST_F(FourBtnToolBarSwitchTest, ChannelsWithoutATableDoNothing) {
    bar->removeFromSuperview();
    bar = placeBar(2);
    ASSERT_EQ(bar->tabArr().size(), 2u);
    for (const auto& button : {bar->thirdBtn(), bar->fourthBtn()}) {
        tap(button);
        settle();
        EXPECT_EQ(pagingOffset(), 0);
        EXPECT_EQ(selectedChannels(*bar), std::vector<int>{0});
        EXPECT_TRUE(indicatorUnder(*bar, 0));
    }
    tap(bar->secondBtn());
    settle();
    EXPECT_DOUBLE_EQ(pagingOffset(), 375);
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{1});
}

// The indicator follows the selected channel through its constraints: later layout passes and
// relabelled buttons keep it under that channel's title.
TEST_F(FourBtnToolBarSwitchTest, IndicatorStaysWithTheSelectedChannelThroughLayout) {
    bar->thirdBtn()->setTypeLabText("岚城日记与生活", "tab_home_1");
    window->layoutIfNeeded();
    tap(bar->thirdBtn());
    settle();
    ASSERT_DOUBLE_EQ(pagingOffset(), 750);
    EXPECT_EQ(bar->thirdBtn()->tag(), 113);
    EXPECT_TRUE(indicatorUnder(*bar, 2));

    bar->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_TRUE(indicatorUnder(*bar, 2));

    double wide = bar->moveView()->frame().width();
    bar->thirdBtn()->setTypeLabText("日记", "tab_home_3");
    bar->firstBtn()->setTypeLabText("推荐的文章", "tab_home_1");
    window->layoutIfNeeded();
    EXPECT_LT(bar->moveView()->frame().width(), wide);
    EXPECT_TRUE(indicatorUnder(*bar, 2));
}

// The indicator springs to the new channel rather than jumping.
TEST_F(FourBtnToolBarSwitchTest, IndicatorMovesOverTime) {
    double from = bar->moveView()->frame().midX();
    bar->contentScrollView()->setContentOffset({375, 0});
    advance(1.0 / 60);
    double to = bar->secondBtn()->frame().midX();
    double now = bar->moveView()->frame().midX();
    EXPECT_GT(now, from);
    EXPECT_LT(now, to);
    settle();
    EXPECT_DOUBLE_EQ(bar->moveView()->frame().midX(), to);
}

} // namespace
