// Home and Discover share their page's behaviour: four channel lists on a vertical page that a
// list's scrolling slides to its end and back.
#include "commerce/QRVStoreDetailsVC.h"
#include "feed/DiscovererController.h"
#include "feed/HomeController.h"
#include "feed/QRVArticleDetailsVC.h"
#include "feed/QRVSearchVC.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/widgets/QRVNavRightBtnView.h"
#include "tests/feed/FeedFixture.h"

#include <gmock/gmock.h>

namespace {

using feedtest::frameInWindow;

// What one tab must show: its tab index, its page's end offset, the first row of its first
// channel, the last row of its fourth, and its four channel titles.
struct TabCase {
    const char* name;
    std::size_t tab;
    // The page's end offset in design points: what lies above the strip's lower 38.
    double end;
    const char* firstRow;
    const char* lastRow;
    std::vector<std::string> channels;
};

// Home is tab 0 and Discover tab 1; their end offsets, 273 and 74, are design points that sp
// converts for the screen.
const TabCase kTabs[] = {
    {"Home",
     0,
     273,
     "我是首页第1个TableView的第1条数据。",
     "我是首页第4个TableView的第20条数据。",
     {"推荐", "今日头条", "岚城日记", "图片"}},
    {"Discover",
     1,
     74,
     "我是发现界面第1个TableView的第1条数据。",
     "我是发现界面第4个TableView的第20条数据。",
     {"推荐", "发现秘密", "有去处", "逛街"}},
};

class ChannelTabsTest : public feedtest::FeedFixture {
protected:
    // The tab's root screen, or null if that root is not a QRVChannelTabController.
    std::shared_ptr<QRVChannelTabController> screen(const TabCase& c) {
        return std::dynamic_pointer_cast<QRVChannelTabController>(
            navAt(c.tab)->viewControllers().front());
    }
    std::shared_ptr<ui::TableView> list(const TabCase& c, int channel) {
        // at throws for a channel outside the lists the strip holds.
        return screen(c)->btnView()->tabArr().at(static_cast<std::size_t>(channel));
    }
    std::shared_ptr<QRVSmartBtn> channelBtn(const TabCase& c, int channel) {
        auto bar = screen(c)->btnView();
        std::shared_ptr<QRVSmartBtn> buttons[] = {bar->firstBtn(), bar->secondBtn(),
                                                  bar->thirdBtn(), bar->fourthBtn()};
        // The array is indexed unchecked, so channel must be 0 to 3.
        return buttons[channel];
    }
    // The channel whose title is in the accent colour; -1 unless exactly one is.
    int selectedChannel(const TabCase& c) {
        int selected = -1;
        for (int channel = 0; channel < 4; ++channel) {
            // The accent is rgb(0, 200, 232). A second match returns -1 at once, so two lit titles
            // fail like none.
            if (channelBtn(c, channel)->typeLab()->textColor() == ui::Color::rgb(0, 200, 232)) {
                if (selected >= 0) {
                    return -1;
                }
                selected = channel;
            }
        }
        return selected;
    }
    double pageOffset(const TabCase& c) { return screen(c)->pageScrollView()->contentOffset().y; }
};

TEST_F(ChannelTabsTest, EachChannelListsTwentyRowsOfItsTexts) {
    launch();
    for (const TabCase& c : kTabs) {
        SCOPED_TRACE(c.name);
        selectTab(c.tab);
        auto tab = screen(c);
        snapshot(c.tab == 0 ? "home" : "discover");
        EXPECT_EQ(tab->title(), c.tab == 0 ? "首页" : "发现");
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_EQ(channelBtn(c, channel)->typeLab()->text(), c.channels[channel]);
            auto table = list(c, channel);
            // Each list's tag is its channel index.
            EXPECT_EQ(table->tag(), channel);
            ASSERT_EQ(table->numberOfRowsInSection(0), 20);
            // The last of the 20 rows is 40 points tall, like the others are expected to be.
            EXPECT_EQ(table->rectForRowAtIndexPath({0, 19}).height(), 40);
        }
        auto first = list(c, 0)->cellForRowAtIndexPath({0, 0});
        ASSERT_TRUE(first);
        EXPECT_EQ(first->textLabel()->text(), c.firstRow);
        // dataSource[3][19] is the fourth channel's twentieth text.
        EXPECT_EQ(tab->dataSource().at(3).at(19), c.lastRow);
    }
}

// Dragging a list upwards slides the page to its end, where the strip's titles and indicator
// stay in view above the lists; dragging it back down returns the page to its top.
TEST_F(ChannelTabsTest, DragsOnAListMoveThePageToItsEndAndBack) {
    for (ui::Size size : {ui::Size{375, 667}, ui::Size{414, 736}}) {
        for (const TabCase& c : kTabs) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size.width));
            launchOn(size);
            selectTab(c.tab);
            auto page = screen(c)->pageScrollView();
            auto bar = screen(c)->btnView();
            // The page lies between 64 points below the window's top and 49 above its bottom, at
            // both screen sizes.
            const double pageTop = 64;
            const double pageBottom = size.height - 49;
            EXPECT_NEAR(frameInWindow(*page).y(), pageTop, 1e-6);
            EXPECT_NEAR(page->bounds().height(), pageBottom - pageTop, 1e-6);
            // The room the page has to slide is the tab's end offset in design points.
            EXPECT_NEAR(page->contentSize().height - page->bounds().height(), sp(c.end), 1e-6);

            const double x = size.width / 2;
            // A 150-point drag upwards that starts 40 points above the page's bottom, so it lands
            // on the first list.
            drag({x, pageBottom - 40}, {x, pageBottom - 190});
            EXPECT_GT(list(c, 0)->contentOffset().y, 0);
            EXPECT_TRUE(screen(c)->isScrollDown());
            EXPECT_NEAR(pageOffset(c), sp(c.end), 1e-6);
            EXPECT_NEAR(screen(c)->contentY(), sp(c.end), 1e-6);
            // At the end, the strip's buttons end 38 design points below the page's top, with
            // their titles still inside the page.
            EXPECT_NEAR(frameInWindow(*bar->btnsView()).maxY(), pageTop + sp(38), 1e-6);
            EXPECT_GE(frameInWindow(*bar->firstBtn()->typeLab()).minY(), pageTop);
            EXPECT_NEAR(frameInWindow(*bar->contentScrollView()).maxY(), pageBottom, 1e-6);
            snapshot(std::string(c.tab == 0 ? "home" : "discover") + "-end-" +
                     std::to_string(static_cast<int>(size.width)));

            // A 50-point drag back down returns the page to its top, and the first channel stays
            // selected.
            drag({x, pageBottom - 200}, {x, pageBottom - 150});
            EXPECT_FALSE(screen(c)->isScrollDown());
            EXPECT_EQ(pageOffset(c), 0);
            EXPECT_EQ(selectedChannel(c), 0);
        }
    }
}

// One last offset serves the four lists: a list is compared with whichever list reported last,
// and an unchanged offset counts as upwards.
TEST_F(ChannelTabsTest, EveryReportIsComparedWithTheLastOffsetOfAnyList) {
    struct Step {
        int channel;
        double offset;
        bool toEnd;
    };
    // Traced: 200 after 0 slides the page to its end; 200 again resets it to the top; 250 after
    // 200 slides it back. Channel 1's 100 is compared with channel 0's 250, so the page returns to
    // its top; 150 after 100 slides it down; channel 2's 150 equals the last 150 and returns it to
    // its top; 0 after 150 keeps it there.
    const Step steps[] = {
        {0, 200, true}, {0, 200, false}, {0, 250, true}, {1, 100, false},
        {1, 150, true}, {2, 150, false}, {0, 0, false},
    };
    launch();
    for (const TabCase& c : kTabs) {
        SCOPED_TRACE(c.name);
        selectTab(c.tab);
        for (const Step& step : steps) {
            SCOPED_TRACE(std::to_string(step.channel) + " " + std::to_string(step.offset));
            auto table = list(c, step.channel);
            // Setting an unchanged offset is skipped, and the report goes straight to the screen's
            // scroll handler with that offset.
            if (table->contentOffset().y == step.offset) {
                screen(c)->tableViewScroll({0, step.offset});
            } else {
                table->setContentOffset({0, step.offset});
            }
            settle();
            // The screen keeps the last offset it was told, whichever list told it.
            EXPECT_EQ(screen(c)->lastOffsetY(), step.offset);
            EXPECT_NEAR(pageOffset(c), step.toEnd ? sp(c.end) : 0, 1e-6);
        }
    }
}

// A page whose content is shorter than itself has no room to slide: its end is its top.
TEST_F(ChannelTabsTest, AShortPageNeverSlidesPastItsTop) {
    launch();
    for (const TabCase& c : kTabs) {
        SCOPED_TRACE(c.name);
        selectTab(c.tab);
        auto page = screen(c)->pageScrollView();
        auto frame = page->frame();
        // The frame is made 100 taller than the content, so the page has no room to slide.
        page->setFrame({frame.x(), frame.y(), frame.width(), page->contentSize().height + 100});
        // A report 10 above the last one, which on a normal page would slide it to its end.
        screen(c)->tableViewScroll({0, screen(c)->lastOffsetY() + 10});
        EXPECT_EQ(screen(c)->contentY(), 0);
        EXPECT_EQ(page->contentOffset().y, 0);
        // Checks again after settling so that no later animation moves the page either.
        settle();
        EXPECT_EQ(page->contentOffset().y, 0);
    }
}

TEST_F(ChannelTabsTest, ChannelsSwitchByTapAndBySwipeAndKeepTheirOffsets) {
    launch();
    // The launch width: each channel's page in the paging view is this wide.
    const double width = 375;
    for (const TabCase& c : kTabs) {
        SCOPED_TRACE(c.name);
        selectTab(c.tab);
        auto paging = screen(c)->btnView()->contentScrollView();
        // A list scrolled 120 slides the page to its end before the taps below.
        list(c, 0)->setContentOffset({0, 120});
        settle();

        // The page slid to its end: only the titles of the strip show.
        tap(channelBtn(c, 2)->typeLab());
        EXPECT_EQ(paging->contentOffset().x, 2 * width);
        EXPECT_EQ(selectedChannel(c), 2);

        const double y = frameInWindow(*paging).midY();
        // A 240-point swipe left moves one page on, from channel 2 to 3; each swipe right below
        // moves one back, to channel 1.
        drag({300, y}, {60, y});
        EXPECT_EQ(paging->contentOffset().x, 3 * width);
        EXPECT_EQ(selectedChannel(c), 3);
        drag({60, y}, {300, y});
        drag({60, y}, {300, y});
        EXPECT_EQ(paging->contentOffset().x, width);
        EXPECT_EQ(selectedChannel(c), 1);

        tap(channelBtn(c, 0)->typeLab());
        EXPECT_EQ(paging->contentOffset().x, 0);
        EXPECT_EQ(selectedChannel(c), 0);
        // Channel 0's list kept its 120 across the switches.
        EXPECT_EQ(list(c, 0)->contentOffset().y, 120);
    }
}

// The logo and the search button show on the navigation bar while the tab shows.
TEST_F(ChannelTabsTest, TheLogoAndSearchButtonShowWhileTheTabShows) {
    launch();
    // The logo and the search button must show or hide together, and the bar view's middle and
    // left buttons stay hidden in every state.
    auto visible = [&](const TabCase& c) {
        auto tab = screen(c);
        bool logo = testsupport::isVisible(*tab->baseLeftBtn());
        bool search = testsupport::isVisible(*tab->rightBtnView()->rightBtn());
        EXPECT_EQ(logo, search);
        EXPECT_TRUE(tab->rightBtnView()->middleBtn()->isHidden());
        EXPECT_TRUE(tab->rightBtnView()->leftBtn()->isHidden());
        return logo && search;
    };
    const TabCase& home = kTabs[0];
    const TabCase& discover = kTabs[1];
    EXPECT_TRUE(visible(home));
    selectTab(discover.tab);
    EXPECT_FALSE(visible(home));
    EXPECT_TRUE(visible(discover));
    // Opening search covers the tab, so its buttons no longer show; the search screen's return
    // button brings them back.
    tap(screen(discover)->rightBtnView()->rightBtn());
    EXPECT_FALSE(visible(discover));
    auto search = std::dynamic_pointer_cast<QRVSearchVC>(navAt(discover.tab)->topViewController());
    ASSERT_TRUE(search);
    tap(search->leftReturnBtn()->view());
    EXPECT_TRUE(visible(discover));
    selectTab(home.tab);
    EXPECT_TRUE(visible(home));
    EXPECT_FALSE(visible(discover));
}

// What each tap opens; a tap that opens nothing leaves the tab's root on top.
TEST_F(ChannelTabsTest, TapRoutes) {
    using Opened = std::function<bool(const std::shared_ptr<ui::ViewController>&)>;
    // The tab's own root on top means the tap opened nothing: a HomeController for tab 0, a
    // DiscovererController otherwise.
    auto root = [](std::size_t tab) {
        return Opened([tab](const std::shared_ptr<ui::ViewController>& top) {
            return tab == 0 ? std::dynamic_pointer_cast<HomeController>(top) != nullptr
                            : std::dynamic_pointer_cast<DiscovererController>(top) != nullptr;
        });
    };
    const Opened search = [](const std::shared_ptr<ui::ViewController>& top) {
        return std::dynamic_pointer_cast<QRVSearchVC>(top) != nullptr;
    };
    struct Route {
        const char* what;
        std::size_t tab;
        std::function<std::shared_ptr<ui::View>(QRVChannelTabController&)> target;
        Opened opened;
    };
    const Opened article = [](const std::shared_ptr<ui::ViewController>& top) {
        return std::dynamic_pointer_cast<QRVArticleDetailsVC>(top) != nullptr;
    };
    const Opened store = [](const std::shared_ptr<ui::ViewController>& top) {
        return std::dynamic_pointer_cast<QRVStoreDetailsVC>(top) != nullptr;
    };
    // The first visible row of a channel, after the channel's button is tapped.
    auto row = [](int channel) {
        return [channel](QRVChannelTabController& s) -> std::shared_ptr<ui::View> {
            auto bar = s.btnView();
            // Moves the paging view to the channel's page and lays out the strip, so the channel's
            // first row exists to be tapped.
            bar->contentScrollView()->setContentOffset(
                {channel * bar->contentScrollView()->bounds().width(), 0});
            bar->layoutIfNeeded();
            return bar->tabArr()
                .at(static_cast<std::size_t>(channel))
                ->cellForRowAtIndexPath({0, 0});
        };
    };
    const std::vector<Route> routes = {
        {"Home search button", 0, [](auto& s) { return s.rightBtnView()->rightBtn(); }, search},
        {"Home first channel's row", 0, row(0), article},
        {"Home fourth channel's row", 0, row(3), article},
        {"Home logo", 0, [](auto& s) { return s.baseLeftBtn(); }, root(0)},
        {"Home banner", 0,
         [](auto& s) { return static_cast<HomeController&>(s).rollingBanner()->view(); }, root(0)},
        {"Discover search button", 1, [](auto& s) { return s.rightBtnView()->rightBtn(); }, search},
        {"Discover logo", 1, [](auto& s) { return s.baseLeftBtn(); }, root(1)},
        {"Discover first sub-tab's row", 1, row(0), store},
        {"Discover fourth sub-tab's row", 1, row(3), store},
    };
    launch();
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        selectTab(route.tab);
        auto nav = navAt(route.tab);
        // The tab's root screen, from which every route starts.
        auto tab = std::dynamic_pointer_cast<QRVChannelTabController>(nav->viewControllers()[0]);
        tap(route.target(*tab));
        EXPECT_TRUE(route.opened(nav->topViewController()));
        // Pops back to the root without animation so the next route starts from the tab itself.
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

} // namespace
