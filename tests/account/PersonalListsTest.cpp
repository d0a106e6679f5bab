/*
 * Tests the four personal list screens that share QRVPersonalListVC: collection, footprint, my
 * release and friends. Each screen is pushed straight onto the Mine navigation controller, and the
 * tests check its title, its orange main view, and the label and icon of its four channel buttons.
 * Each channel's table holds 20 rows, and every screen shows a right nav button that does nothing.
 * The second test follows how scrolling any channel's list moves the outer page between its top
 * and its end.
 */
#include "account/QRVBlackListCell.h"
#include "account/QRVCollectionVC.h"
#include "account/QRVFootprintVC.h"
#include "account/QRVMyFriendsVC.h"
#include "account/QRVMyReleaseVC.h"
#include "platform/ui/views/Image.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/QRVNavRightBtnView.h"
#include "tests/account/MineTabFixture.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using accounttest::MineTabFixture;

// One screen's expectations: a snapshot name, a factory for a new screen, its title, and the label
// and icon name of each of its four channels.
struct Member {
    std::string snapshotName;
    std::function<std::shared_ptr<QRVPersonalListVC>()> make;
    std::string title;
    std::array<std::pair<std::string, std::string>, 4> channels;
};

// Channels shared by collection and footprint; my release copies them with a different third icon.
const std::array<std::pair<std::string, std::string>, 4> kPosts = {{{"头条文章", "tab_homepage_2"},
                                                                    {"发现秘密", "tab_find_2"},
                                                                    {"商品服务", "tab_find_4"},
                                                                    {"店铺和去处", "tab_find_3"}}};

std::vector<Member> members() {
    auto release = kPosts;
    release[2].second = "tab_homepage_4";
    return {
        {"collection", [] { return std::make_shared<QRVCollectionVC>(); }, "收藏", kPosts},
        {"footprint", [] { return std::make_shared<QRVFootprintVC>(); }, "足迹", kPosts},
        {"my_release", [] { return std::make_shared<QRVMyReleaseVC>(); }, "我的发布", release},
        {"my_friends",
         [] { return std::make_shared<QRVMyFriendsVC>(); },
         "朋友",
         {{{"关注 556", "tab_friend_follow"},
           {"粉丝 8898", "tab_friend_fans"},
           {"推荐", "tab_friend_recommend"},
           {"访客", "tab_friend_visitor"}}}},
    };
}

class PersonalListsTest : public MineTabFixture {
protected:
    // Pushes the screen straight onto the Mine navigation controller, without going through a Mine
    // button, and waits for the push to settle.
    std::shared_ptr<QRVPersonalListVC> open(const Member& member) {
        auto screen = member.make();
        mineNav()->pushViewController(screen, true);
        settle();
        return screen;
    }
    static std::array<std::shared_ptr<QRVSmartBtn>, 4> channelBtns(QRVFourBtnToolBarView& bar) {
        return {bar.firstBtn(), bar.secondBtn(), bar.thirdBtn(), bar.fourthBtn()};
    }
};

TEST_F(PersonalListsTest, EachMemberRelabelsItsChannelsOverTwentyRows) {
    for (const auto& member : members()) {
        SCOPED_TRACE(member.title);
        auto screen = open(member);
        EXPECT_EQ(screen->title(), member.title);
        EXPECT_EQ(screen->mainView()->backgroundColor(), Style::orange);
        auto bar = screen->btnView();
        const auto buttons = channelBtns(*bar);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->typeLab()->text(), member.channels[i].first);
            EXPECT_EQ(buttons[i]->icoImg()->image(), ui::Image::named(member.channels[i].second));
        }
        ASSERT_EQ(bar->tabArr().size(), 4u);
        for (std::size_t channel = 0; channel < 4; ++channel) {
            // Tapping a channel button shows that channel's table; tabArr keeps the same order as
            // the buttons.
            tap(buttons[channel]);
            auto table = bar->tabArr()[channel];
            EXPECT_EQ(table->numberOfRowsInSection(0), 20);
            auto cell =
                std::dynamic_pointer_cast<QRVBlackListCell>(table->cellForRowAtIndexPath({0, 0}));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->reuseIdentifier(), "myFriends");
            // Rows are 78 design points tall, scaled through sp.
            EXPECT_NEAR(cell->frame().height(), sp(78), 1e-6);
            EXPECT_TRUE(cell->followBtn()->isHidden());
            EXPECT_FALSE(cell->deleteBtn()->isHidden());
        }
        auto right = screen->rightBtnView();
        EXPECT_TRUE(testsupport::isVisible(*right->rightBtn()));
        EXPECT_TRUE(right->middleBtn()->isHidden());
        EXPECT_TRUE(right->leftBtn()->isHidden());
        EXPECT_EQ(right->rightBtn()->backgroundImageForState(ui::ControlStateNormal),
                  ui::Image::named("button_top_increase"));
        tap(right->rightBtn());
        EXPECT_EQ(mineNav()->topViewController(), screen) << "the button has no action";
        tap(buttons[0]);
        snapshot("personal_list_" + member.snapshotName);
        backToMine();
        // Once the list screen is popped, its right button view must be hidden.
        EXPECT_TRUE(right->isHidden());
    }
}

// The bar's bottom is pinned to the page's content, so the page scrolls by the strip's icons;
// every list's scroll, the one before it by whichever list, decides the page's end.
TEST_F(PersonalListsTest, ListScrollsMoveThePageBetweenItsEnds) {
    // Index 3 of members() is the friends screen.
    auto screen = open(members()[3]);
    auto page = screen->homeSc();
    auto bar = screen->btnView();
    EXPECT_NEAR(page->contentSize().height, bar->frame().height(), 1e-6);
    // The page can scroll this far, from 0; the test needs a positive length to tell the two ends
    // apart.
    const double end = page->contentSize().height - page->bounds().height();
    EXPECT_GT(end, 0);

    struct Step {
        int channel;
        double y;
        bool down;
    };
    // "down" compares each offset with the previous step's offset, whichever list set it: −10 is
    // up, 0 is down, 5 is down, 4 is up, 40 is down, then 20 on list 1 is up against 40, 30 is
    // down, 10 on list 2 is up and 11 on list 3 is down.
    const std::vector<Step> steps = {
        {0, -10, false}, {0, 0, true},  {0, 5, true},   {0, 4, false}, {0, 40, true},
        {1, 20, false},  {1, 30, true}, {2, 10, false}, {3, 11, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.channel) + " " + std::to_string(step.y));
        bar->tabArr()[step.channel]->setContentOffset({0, step.y});
        settle();
        EXPECT_EQ(screen->isScrollDown(), step.down);
        // The last offset records each step's y, whichever list it came from.
        EXPECT_EQ(screen->lastOffsetY(), step.y);
        EXPECT_NEAR(screen->contentY(), end, 1e-6);
        // The page sits at its end after a downward step and at its top after an upward one, while
        // contentY holds the end in every step.
        EXPECT_NEAR(page->contentOffset().y, step.down ? end : 0, 1e-6);
    }
}

} // namespace
