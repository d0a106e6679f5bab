/*
 * Checks the search screen reached from Home's right bar button. Its navigation bar holds a search
 * button and a rounded search field inside a title view of fixed scaled size. The screen hides the
 * tab bar and Home's own bar buttons, and its field fits the bar at each width. Typing and
 * pressing search change nothing, and the back item returns to Home with its controls and the tab
 * bar visible again.
 */
#include "feed/HomeController.h"
#include "feed/QRVSearchVC.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/text/TextField.h"
#include "shell/ScaledPoints.h"
#include "shell/widgets/QRVNavRightBtnView.h"
#include "tests/feed/FeedFixture.h"

#include <string>

namespace {

using feedtest::frameInWindow;

class SearchScreenTest : public feedtest::FeedFixture {
protected:
    std::shared_ptr<QRVSearchVC> openSearch() {
        tap(tabs()->home()->rightBtnView()->rightBtn());
        // Gives null when the home tab's top controller is not a QRVSearchVC, which the tests
        // check with ASSERT_TRUE.
        return std::dynamic_pointer_cast<QRVSearchVC>(navAt(kHomeTab)->topViewController());
    }
};

TEST_F(SearchScreenTest, TheBarHoldsARoundedSearchFieldAndASearchButton) {
    for (double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        // Relaunches at each width on a screen 736 points high.
        launchOn({width, 736});
        auto search = openSearch();
        ASSERT_TRUE(search);
        auto item = search->navigationItem();
        EXPECT_EQ(item->rightBarButtonItem(), search->rightBtn());
        EXPECT_EQ(search->rightBtn()->image()->name(), "button_top_search");
        EXPECT_EQ(search->rightBtn()->tintColor(), ui::Color::white());
        EXPECT_EQ(item->titleView(), search->titleView());
        EXPECT_EQ(search->titleView()->bounds().size, (ui::Size{sp(250), sp(24)}));
        EXPECT_EQ(search->titleView()->backgroundColor(), ui::Color::grey(85));
        auto bar = search->searchBar();
        EXPECT_EQ(bar->superview(), search->titleView());
        EXPECT_EQ(bar->frame(), search->titleView()->bounds());
        EXPECT_EQ(bar->cornerRadius(), sp(12));
        EXPECT_TRUE(bar->clipsToBounds());
        EXPECT_EQ(bar->placeholder(), "请输入你想查询的内容");
        // The title view must sit within a point of the screen's middle, which is 160 at 320 wide.
        EXPECT_NEAR(frameInWindow(*search->titleView()).midX(), width / 2, 1);
        EXPECT_TRUE(search->mainView()->subviews().empty());
        EXPECT_FALSE(testsupport::isVisible(*tabs()->tabBar()));
        EXPECT_FALSE(testsupport::isVisible(*search->baseLeftBtn()));
        EXPECT_FALSE(testsupport::isVisible(*search->rightBtnView()));
        // Takes one snapshot per width, named by the width as a whole number.
        snapshot("search-" + std::to_string(static_cast<int>(width)));
    }
}

// The field is as high as the bar it sits in, which scales with the screen, and wholly inside it.
TEST_F(SearchScreenTest, TheFieldFitsItsBarAtEveryWidth) {
    for (double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        launchOn({width, 736});
        auto search = openSearch();
        ASSERT_TRUE(search);
        auto bar = search->searchBar();
        const ui::Rect field = bar->searchField()->frame();
        // The bar's height scales 24 design points by width / 375: it is 20.48 at 320 and 26.496
        // at 414.
        EXPECT_NEAR(bar->bounds().height(), width / 375 * 24, 1e-9);
        EXPECT_NEAR(field.y(), 0, 1e-9);
        EXPECT_NEAR(field.height(), bar->bounds().height(), 1e-9);
        EXPECT_GE(field.x(), 0);
        EXPECT_LE(field.maxX(), bar->bounds().width());
    }
}

// Typing, the search key and the search button change nothing; the back item returns to Home with
// its logo and search button.
TEST_F(SearchScreenTest, NothingIsSearchedAndBackReturnsHome) {
    launch();
    auto search = openSearch();
    ASSERT_TRUE(search);
    auto field = search->searchBar()->searchField();
    tap(field);
    ASSERT_TRUE(field->isFirstResponder());
    field->insertText("咖啡");
    // A newline stands for the keyboard's search key.
    field->insertText("\n");
    settle();
    EXPECT_EQ(search->searchBar()->text(), "咖啡");
    tap(search->rightBtn()->view());
    // The search button leaves the search screen on top and adds nothing to its main view.
    EXPECT_EQ(navAt(kHomeTab)->topViewController(), search);
    EXPECT_TRUE(search->mainView()->subviews().empty());

    // Tapping the left return item must pop back to Home.
    tap(search->leftReturnBtn()->view());
    auto home = tabs()->home();
    EXPECT_EQ(navAt(kHomeTab)->topViewController(), home);
    EXPECT_TRUE(testsupport::isVisible(*home->baseLeftBtn()));
    EXPECT_TRUE(testsupport::isVisible(*home->rightBtnView()->rightBtn()));
    EXPECT_TRUE(testsupport::isVisible(*tabs()->tabBar()));
}

} // namespace
