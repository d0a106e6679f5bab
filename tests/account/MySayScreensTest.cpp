/*
 * Tests the homepage and "my says" screens opened from the logged-in Mine tab. SetUp stores a
 * nickname and a non-http address, then taps Home and Mine on the tab bar, so Mine appears again
 * with its logged-in look and fetches no picture. The helpers tap a Mine button and cast the
 * screen on top, go back through the screen's own return button, and scroll a row into view before
 * fetching its cell. The tests check that each tap makes a new screen, that the homepage lists
 * placeholder rows that ignore taps, and that likes live in the open says screen, apart from the
 * Friends tab's own list.
 */
#include "account/QRVMyHomepageVC.h"
#include "account/QRVMySelfSayVC.h"
#include "app/QRVTabBarController.h"
#include "feed/FriendsController.h"
#include "feed/QRVSayCell.h"
#include "feed/QRVSayFootCell.h"
#include "feed/QRVTestSayView.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/views/Screen.h"
#include "shell/UserManager.h"
#include "tests/account/MineTabFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using accounttest::MineTabFixture;

class MySayScreensTest : public MineTabFixture {
protected:
    void SetUp() override {
        MineTabFixture::SetUp();
        UserManager::share()->setUserNickName("张三");
        UserManager::share()->setUserHeadPic("nothttp://a.png");
        // Switching to Home and back through the real tab bar buttons makes Mine appear again and
        // read the newly stored values.
        tap(tabs()->tabBar()->buttons().at(0));
        tap(tabs()->tabBar()->buttons().at(4));
    }
    // A design length at a 375 width scaled to the main screen's width; at 414, k(10) = 11.04.
    double k(double n) const { return ui::Screen::main().bounds().width() / 375 * n; }
    // Taps the Mine tab's button and returns the screen on top, if it is a T.
    template <class T> std::shared_ptr<T> open(const std::shared_ptr<ui::Button>& button) {
        tap(button);
        // Null when the top screen is not a T, so callers assert on the result.
        return std::dynamic_pointer_cast<T>(mineNav()->topViewController());
    }
    void back(XQNavController& screen) {
        // Goes back through the screen's own left return button rather than popping the navigation
        // controller directly.
        tap(screen.leftReturnBtn()->view());
        settle();
    }
    // Scrolls the row into view and returns its cell.
    std::shared_ptr<ui::TableViewCell> showRow(ui::TableView& table, ui::IndexPath indexPath) {
        // Scrolled without animation and settled, so the row is on screen when its cell is asked
        // for.
        table.scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::Top, false);
        settle();
        return table.cellForRowAtIndexPath(indexPath);
    }
    static std::string likeImage(QRVTestSayView& header) {
        return header.likeBtn()->backgroundImageForState(ui::ControlStateNormal)->name();
    }
};

TEST_F(MySayScreensTest, TheMineTabOpensANewScreenOnEveryTap) {
    struct Entry {
        const char* title;
        std::function<std::shared_ptr<ui::Button>(MineController&)> button;
        std::function<std::shared_ptr<XQNavController>(const std::shared_ptr<ui::Button>&)> open;
    };
    const std::vector<Entry> entries = {
        {"我的主页", &MineController::myMainViewBtn,
         [this](const auto& button) { return open<QRVMyHomepageVC>(button); }},
        {"我的说说", [](MineController& mine) { return mine.sayBtn(); },
         [this](const auto& button) { return open<QRVMySelfSayVC>(button); }},
    };
    // The logged-in header must be showing, as SetUp intends, before its buttons are tapped.
    ASSERT_TRUE(mine()->logged_In_View()->window() && !mine()->logged_In_View()->isHidden());
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.title);
        auto first = entry.open(entry.button(*mine()));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->title(), entry.title);
        EXPECT_EQ(mineNav()->viewControllers().size(), 2u);
        EXPECT_FALSE(mineNav()->isNavigationBarHidden());
        back(*first);
        EXPECT_EQ(mineNav()->topViewController(), mine());
        auto second = entry.open(entry.button(*mine()));
        ASSERT_TRUE(second);
        // A second tap must push a new screen instance, not reuse the one just popped.
        EXPECT_NE(second, first);
        back(*second);
    }
}

TEST_F(MySayScreensTest, MyHomepageListsTenPlaceholderRowsWithoutTheLikesBand) {
    auto homepage = open<QRVMyHomepageVC>(mine()->myMainViewBtn());
    ASSERT_TRUE(homepage);
    auto table = homepage->homePageTab();
    const auto inWindow = [&](const std::shared_ptr<ui::View>& view) {
        return frameIn(view, window());
    };
    // The table runs 10 design points below the bottom of the main view, across the full width.
    EXPECT_NEAR(inWindow(table).maxY() - inWindow(homepage->mainView()).maxY(), k(10), 1e-6);
    EXPECT_NEAR(inWindow(table).width(), k(375), 1e-6);
    ASSERT_EQ(table->numberOfSections(), 1);
    ASSERT_EQ(table->numberOfRowsInSection(0), 10);
    std::shared_ptr<QRVSayCell> first;
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        auto cell = std::dynamic_pointer_cast<QRVSayCell>(showRow(*table, {0, row}));
        ASSERT_TRUE(cell);
        first = first ? first : cell;
        EXPECT_TRUE(cell->likesView()->isHidden());
        EXPECT_EQ(cell->delegate(), homepage);
        EXPECT_FALSE(cell->sayCellModel());
        EXPECT_EQ(cell->imagesView()->subviews().size(), 3u);
        // Each row is 291 design points plus its details label's height; at 375 wide, a label 40
        // tall gives a row 331 tall.
        EXPECT_NEAR(table->rectForRowAtIndexPath({0, row}).height(),
                    k(291) + cell->detailsLab()->frame().height(), 1e-6);
        EXPECT_GT(cell->detailsLab()->frame().height(), 0);
    }
    table->setContentOffset({0, 0});
    settle();
    snapshot("my_homepage");

    // Every part of the first cell is tapped; nothing is pushed, the row count stays 10, and the
    // like picture stays unselected.
    auto cell = std::dynamic_pointer_cast<QRVSayCell>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{
             cell->titleView(), cell->detailsLab(), cell->likeBtn(), cell->commentBtn(),
             cell->deleteBtn(), cell->shareBtn(), cell->likesView()}) {
        tap(view);
    }
    EXPECT_EQ(mineNav()->topViewController(), homepage);
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
    EXPECT_EQ(cell->likeBtn()->backgroundImageForState(ui::ControlStateNormal)->name(),
              "button_list_praise");
}

TEST_F(MySayScreensTest, MySayPostsKeepTheirLikesOnlyWhileTheScreenIsOpen) {
    auto says = open<QRVMySelfSayVC>(mine()->sayBtn());
    ASSERT_TRUE(says);
    auto table = says->sayTab();
    EXPECT_NEAR(frameIn(table, window()).maxY(), ui::Screen::main().bounds().height(), 1e-6)
        << "a pushed screen runs to the bottom edge";
    // Each post is a section with its own header and, before any like, one row.
    ASSERT_EQ(table->numberOfSections(), 10);
    auto header = std::dynamic_pointer_cast<QRVTestSayView>(table->headerViewForSection(0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->delegate(), says->sayFeed());
    // Liking section 0 adds a likers row below it, so the section goes from 1 row to 2.
    tap(header->likeBtn());
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    // The header is fetched again after the tap instead of reusing the earlier pointer.
    header = std::dynamic_pointer_cast<QRVTestSayView>(table->headerViewForSection(0));
    ASSERT_TRUE(header);
    EXPECT_EQ(likeImage(*header), "button_list_praise_selected");
    auto likers = std::dynamic_pointer_cast<QRVSayFootCell>(showRow(*table, {0, 1}));
    ASSERT_TRUE(likers);
    EXPECT_EQ(likers->imageArr(),
              (std::vector<std::string>{"tab_find_1", "tab_find_2", "tab_find_3", "tab_find_4",
                                        "tab_friend_celebrity"}));
    EXPECT_EQ(likers->btnMuArr().size(), 5u);
    EXPECT_EQ(likers->allUserLikeLab()->text(), "5人觉得赞");
    table->setContentOffset({0, 0});
    settle();
    snapshot("my_say_posts_liked");

    auto friends =
        std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController())->fridend();
    // Section 0 of the Friends tab's own like list still has 1 row, so liking here did not touch
    // it.
    EXPECT_EQ(friends->selectSectionForLikeArr().at(0).at("rows"), 1)
        << "the Friends-circle tab keeps likes of its own";

    back(*says);
    auto again = open<QRVMySelfSayVC>(mine()->sayBtn());
    ASSERT_TRUE(again);
    ASSERT_NE(again, says);
    auto fresh = again->sayTab();
    // The reopened screen is a new instance with its own feed: every section is back to 1 row and
    // unliked.
    for (int s = 0; s < 10; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(fresh->numberOfRowsInSection(s), 1);
        EXPECT_EQ(again->sayFeed()->selectSectionForLikeArr().at(s).at("likeStr"),
                  "button_list_praise");
    }
    header = std::dynamic_pointer_cast<QRVTestSayView>(fresh->headerViewForSection(0));
    ASSERT_TRUE(header);
    EXPECT_EQ(likeImage(*header), "button_list_praise");
}

} // namespace
