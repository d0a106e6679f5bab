/*
 * Checks the frames that QRVFourBtnToolBarView's constraints give at two screen sizes, and the
 * channels, colours and scroll settings it starts with. Each case holds frames worked out by hand.
 * The test captures stderr around placeBar, compares every frame, then taps the fourth button to
 * check that pages step by the screen width.
 */
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Screen.h"
#include "tests/shell/ChannelBarHost.h"
#include "tests/shell/WidgetHost.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ChannelBarHost;
using testsupport::sameRect;

class FourBtnToolBarLayoutTest : public ChannelBarHost {};

// Frames worked out by hand for a bar under 113 points of bars: the strip 112 sp, the buttons a
// quarter of the width and 110 sp high, the paging area the screen height - 113 - 38 sp, each
// table 15 sp down and 53 sp shorter than the screen below the bars.
TEST_F(FourBtnToolBarLayoutTest, LaysOutAtEachScreenWidth) {
    struct Case {
        ui::Size screen;
        ui::Rect strip;
        std::vector<ui::Rect> buttons;
        ui::Rect paging;
        std::vector<ui::Rect> tables;
        ui::Size content;
        // The page dots' top and height; they are centred on the bar.
        double dotsY, dotsHeight;
    };
    // At 414 the scale is 1.104. The strip is 123.648, buttons are 414 / 4 = 103.5 wide and 121.44
    // high, and the paging area is 736 − 113 − 41.952 = 581.048. Tables start at 16.56 and are 623
    // − 58.512 = 564.488 high, and the content is 4 × 414 wide.
    const std::vector<Case> cases = {
        {{375, 667},
         {0, 0, 375, 112},
         {{0, 0, 93.75, 110},
          {93.75, 0, 93.75, 110},
          {187.5, 0, 93.75, 110},
          {281.25, 0, 93.75, 110}},
         {0, 112, 375, 516},
         {{0, 15, 375, 501}, {375, 15, 375, 501}, {750, 15, 375, 501}, {1125, 15, 375, 501}},
         {1500, 516},
         568,
         20},
        {{414, 736},
         {0, 0, 414, 123.648},
         {{0, 0, 103.5, 121.44},
          {103.5, 0, 103.5, 121.44},
          {207, 0, 103.5, 121.44},
          {310.5, 0, 103.5, 121.44}},
         {0, 123.648, 414, 581.048},
         {{0, 16.56, 414, 564.488},
          {414, 16.56, 414, 564.488},
          {828, 16.56, 414, 564.488},
          {1242, 16.56, 414, 564.488}},
         {1656, 581.048},
         638.456,
         22.08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width);
        useScreen(c.screen);
        // Capture starts before placeBar so that messages from the first layout pass are caught.
        testing::internal::CaptureStderr();
        auto bar = placeBar();
        // Every constraint holds.
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("layout:"), std::string::npos);

        EXPECT_TRUE(sameRect(bar->btnsView()->frame(), c.strip));
        for (int channel = 0; channel < 4; ++channel) {
            SCOPED_TRACE(channel);
            EXPECT_TRUE(sameRect(channelBtn(*bar, channel)->frame(), c.buttons[channel]));
            EXPECT_TRUE(sameRect(bar->tabArr()[channel]->frame(), c.tables[channel]));
        }
        EXPECT_TRUE(sameRect(bar->contentScrollView()->frame(), c.paging));
        EXPECT_NEAR(bar->contentScrollView()->contentSize().width, c.content.width, 1e-6);
        EXPECT_NEAR(bar->contentScrollView()->contentSize().height, c.content.height, 1e-6);
        EXPECT_TRUE(indicatorUnder(*bar, 0));
        // The page control is expected at the size for three pages, centred across the screen.
        double dotsWidth = ui::PageControl::sizeForNumberOfPages(3).width;
        EXPECT_TRUE(sameRect(bar->contentPageC()->frame(),
                             {(c.screen.width - dotsWidth) / 2, c.dotsY, dotsWidth, c.dotsHeight}));

        // Pages are a screen wide.
        tap(bar->fourthBtn());
        settle();
        // The fourth channel's page starts at 3 × 375 = 1125, or 1242 at 414.
        EXPECT_NEAR(bar->contentScrollView()->contentOffset().x, 3 * c.screen.width, 1e-6);
        EXPECT_EQ(selectedChannels(*bar), std::vector<int>{3});
        EXPECT_TRUE(indicatorUnder(*bar, 3));
    }
}

// Buttons are tagged 111 to 114 and tables 0 to 3 by channel. The page control starts hidden, and
// pageBtn is not in any view tree.
TEST_F(FourBtnToolBarLayoutTest, StartsOnTheFirstOfTheDefaultChannels) {
    auto bar = placeBar();
    const char* titles[] = {"推荐", "今日头条", "岚城日记", "图片"};
    for (int channel = 0; channel < 4; ++channel) {
        auto button = channelBtn(*bar, channel);
        EXPECT_EQ(button->typeLab()->text(), titles[channel]);
        EXPECT_EQ(button->tag(), 111 + channel);
        EXPECT_EQ(bar->tabArr()[channel]->tag(), channel);
        EXPECT_FALSE(bar->tabArr()[channel]->bounces());
    }
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{0});
    EXPECT_EQ(bar->moveView()->backgroundColor(), ui::Color::rgb(0, 200, 232));
    EXPECT_TRUE(bar->contentScrollView()->isPagingEnabled());
    EXPECT_FALSE(bar->contentScrollView()->bounces());
    EXPECT_TRUE(bar->contentPageC()->isHidden());
    EXPECT_EQ(bar->pageBtn()->superview(), nullptr);
}

} // namespace
