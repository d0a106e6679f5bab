/*
 * Checks the Friends-circle tab, which open() reaches through the fourth tab-bar button. Its table
 * has one section per post: a header view, a one-point line row, a likers row while liked, and a
 * gap before the next header. The fixture keeps the controller and its table after open(). Helpers
 * scroll a header into view before reading it. Tests cover the fresh feed at two widths, post and
 * like-state arrays of different lengths, the post texts, the like toggle with its likers row, and
 * taps that must leave the state alone.
 */
#include "app/QRVTabBarController.h"
#include "feed/FriendsController.h"
#include "feed/QRVSayFootCell.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Snapshot.h"

#include <algorithm>
#include <cstdlib>

namespace {

class FriendsCircleTest : public testsupport::AppFixture {
protected:
    // Launches at the width and opens the Friends-circle tab.
    std::shared_ptr<FriendsController> open(double width = 375) {
        // The height stays 667; only the width changes between cases.
        ui::Screen::main().setSize({width, 667});
        launch();
        auto tabs = std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController());
        // Index 3 is the Friends-circle button; at() throws if the bar has fewer buttons.
        tap(tabs->tabBar()->buttons().at(3));
        friends = tabs->fridend();
        table = friends->sayTab();
        return friends;
    }
    // Scales a length given for a 375-wide screen to the current width: at 414, k(10) is 11.04.
    double k(double n) const { return ui::Screen::main().bounds().width() / 375 * n; }
    double headerHeight(int section) const {
        // Uses the same height calculation the model provides, so the expected layout follows the
        // app's own figure. at() throws for a section past the end.
        return QRVSayModel::hightWithModel(*friends->sectionHeadModelArr().at(section));
    }
    // Scrolls the section's header up to the table's bottom edge and returns it.
    std::shared_ptr<QRVTestSayView> showSection(int section) {
        // Row 0 begins where the section's header ends, so its y is the header's bottom.
        // Subtracting the table height puts that edge at the table's bottom. For a section near
        // the top, for example a row y of 400 with a table 618 high, the result is negative and is
        // clamped to 0.
        double bottom = table->rectForRowAtIndexPath({section, 0}).y();
        table->setContentOffset({0, std::max(0.0, bottom - table->bounds().height())});
        settle();
        // Null when the header is not a QRVTestSayView.
        return std::dynamic_pointer_cast<QRVTestSayView>(table->headerViewForSection(section));
    }
    void like(int section) {
        auto header = showSection(section);
        // ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on.
        ASSERT_TRUE(header);
        tap(header->likeBtn());
    }
    std::string likeImage(int section) {
        auto header = showSection(section);
        // The header is not null-checked here; the normal-state image name tells liked from
        // unliked.
        return header->likeBtn()->backgroundImageForState(ui::ControlStateNormal)->name();
    }
    // Checks that every section is its header, the grey line, the likers row while liked, and
    // the gap.
    void expectSectionHeights() {
        // Assumes the ten sections of a fresh feed.
        for (int s = 0; s < 10; ++s) {
            SCOPED_TRACE(s);
            // A section's state entry holds "rows" equal to 2 exactly while it is liked.
            const bool liked = friends->selectSectionForLikeArr()[s]["rows"] == 2;
            ASSERT_EQ(table->numberOfRowsInSection(s), liked ? 2 : 1);
            auto line = table->rectForRowAtIndexPath({s, 0});
            // The line row is k(1): 1 at 375 wide, 1.104 at 414.
            EXPECT_NEAR(line.height(), k(1), 1e-6);
            double end = line.maxY();
            if (liked) {
                auto likers = table->rectForRowAtIndexPath({s, 1});
                EXPECT_NEAR(likers.y(), line.maxY(), 1e-6);
                EXPECT_NEAR(likers.height(), k(55), 1e-6);
                end = likers.maxY();
            }
            // The next section's line starts after this section's end, the k(10) gap and the next
            // header. At 375, a line ending at 300 puts the next line at 310 plus that header's
            // height.
            if (s < 9) {
                EXPECT_NEAR(table->rectForRowAtIndexPath({s + 1, 0}).y(),
                            end + k(10) + headerHeight(s + 1), 1e-6);
            }
        }
    }
    void snapshot(const char* name) {
        if (std::getenv("QRV_SNAPSHOT_DIR")) {
            // Unlike the shared fixture's helper, the name must already carry its extension.
            testsupport::writeSnapshot(render::Renderer().render(*window(), 2), name);
        }
    }

    std::shared_ptr<FriendsController> friends;
    std::shared_ptr<ui::TableView> table;
};

TEST_F(FriendsCircleTest, AFreshFeedHasTenPostsWithSevenPicturesEach) {
    // The TearDown and SetUp at the end of the loop give each width a fresh fixture.
    for (double width : {375.0, 414.0}) {
        SCOPED_TRACE(width);
        open(width);
        EXPECT_EQ(friends->title(), "朋友圈");
        ASSERT_EQ(table->numberOfSections(), 10);
        expectSectionHeights();
        EXPECT_NEAR(table->frame().width(), width, 1e-6);
        // The first, a middle and the last section.
        for (int s : {0, 5, 9}) {
            SCOPED_TRACE(s);
            auto header = showSection(s);
            ASSERT_TRUE(header);
            EXPECT_EQ(header->sayCellModel(), friends->sectionHeadModelArr()[s]);
            // The model's tag and both button tags carry the section index.
            EXPECT_EQ(header->sayCellModel()->tags(), s);
            EXPECT_EQ(header->likeBtn()->tag(), s);
            EXPECT_EQ(header->commentBtn()->tag(), s);
            EXPECT_EQ(header->imagesView()->subviews().size(), 7u);
            // Seven pictures sit in a box k(304) high.
            EXPECT_NEAR(header->imagesView()->frame().height(), k(304), 1e-6);
            EXPECT_EQ(likeImage(s), "button_list_praise");
        }
        TearDown();
        SetUp();
    }
}

// Posts and like states given apart: the table shows the sections that have both.
TEST_F(FriendsCircleTest, PostsAndLikeStatesOfDifferentLengthsShowTheSectionsWithBoth) {
    // The section count is the shorter of the two arrays: 4 posts against 10 states gives 4, and
    // 10 posts against 6 states gives 6.
    open();
    auto posts = friends->sectionHeadModelArr();
    auto states = friends->selectSectionForLikeArr();
    friends->setSectionHeadModelArr({posts.begin(), posts.begin() + 4});
    table->reloadData();
    settle();
    EXPECT_EQ(table->numberOfSections(), 4);
    friends->setSectionHeadModelArr(posts);
    friends->setSelectSectionForLikeArr({states.begin(), states.begin() + 6});
    table->reloadData();
    settle();
    EXPECT_EQ(table->numberOfSections(), 6);
}

TEST_F(FriendsCircleTest, PostTextsRepeatThePhrase) {
    open();
    const std::string phrase = "这是头部视图的显示的详情   啦啦啦~~~~~~        啦啦啦~~~~~~~";
    const auto& posts = friends->sectionHeadModelArr();
    // The exact spacing is pinned for the first three posts and for the start of the sixth.
    EXPECT_EQ(posts[0]->details_str(), phrase + " ");
    EXPECT_EQ(posts[1]->details_str(), phrase + std::string(9, ' ') + phrase);
    EXPECT_EQ(posts[2]->details_str(),
              phrase + std::string(9, ' ') + phrase + std::string(8, ' ') + phrase + " ");
    EXPECT_EQ(posts[5]->details_str().substr(0, 8 + phrase.size()), std::string(8, ' ') + phrase);
    for (int k = 1; k <= 10; ++k) {
        const auto& text = posts[k - 1]->details_str();
        std::size_t copies = 0;
        // Each search restarts one past the previous hit, so overlapping copies are counted too.
        // Post k holds k copies.
        for (auto at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1)) {
            ++copies;
        }
        EXPECT_EQ(copies, static_cast<std::size_t>(k));
    }
}

TEST_F(FriendsCircleTest, TheLikeButtonTogglesTheLikersRow) {
    open();
    like(2);
    // The whole state entry is compared: row count, section index and the selected image name.
    EXPECT_EQ(friends->selectSectionForLikeArr()[2],
              (nlohmann::ordered_json{
                  {"rows", 2}, {"sectionNum", 2}, {"likeStr", "button_list_praise_selected"}}));
    EXPECT_EQ(likeImage(2), "button_list_praise_selected");
    expectSectionHeights();
    // Scrolling the likers row to the bottom makes the table create its cell.
    table->scrollToRowAtIndexPath({2, 1}, ui::TableViewScrollPosition::Bottom, false);
    settle();
    auto likers = std::dynamic_pointer_cast<QRVSayFootCell>(table->cellForRowAtIndexPath({2, 1}));
    ASSERT_TRUE(likers);
    // The likers cell shows the controller's arr() images, five buttons and the count label.
    EXPECT_EQ(likers->imageArr(), friends->arr());
    EXPECT_EQ(likers->btnMuArr().size(), 5u);
    EXPECT_EQ(likers->allUserLikeLab()->text(), "5人觉得赞");

    // A second tap on the same button unlikes the post.
    like(2);
    EXPECT_EQ(friends->selectSectionForLikeArr()[2]["rows"], 1);
    EXPECT_EQ(likeImage(2), "button_list_praise");
    EXPECT_EQ(table->numberOfRowsInSection(2), 1);
    expectSectionHeights();
}

TEST_F(FriendsCircleTest, LikesOfTwoPostsStayTogether) {
    open();
    like(2);
    like(4);
    for (int s = 0; s < 10; ++s) {
        SCOPED_TRACE(s);
        // Likes are kept per section; liking section 4 leaves section 2 liked.
        const bool liked = s == 2 || s == 4;
        EXPECT_EQ(table->numberOfRowsInSection(s), liked ? 2 : 1);
        EXPECT_EQ(likeImage(s), liked ? "button_list_praise_selected" : "button_list_praise");
    }
    expectSectionHeights();
}

TEST_F(FriendsCircleTest, OtherTapsOnAPostChangeNothing) {
    open();
    like(1);
    // A copy of the state list taken before the other taps.
    const auto before = friends->selectSectionForLikeArr();
    auto header = showSection(1);
    // Each tappable part of the header except the like button, then the likers row below it.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{
             header->detailsLab(), header->imagesView()->subviews().front(), header->commentBtn(),
             header->shareBtn(), header->deleteBtn(), header->titleView()}) {
        tap(view);
    }
    table->scrollToRowAtIndexPath({1, 1}, ui::TableViewScrollPosition::Bottom, false);
    settle();
    tap(table->cellForRowAtIndexPath({1, 1}));
    EXPECT_EQ(friends->selectSectionForLikeArr(), before);
    EXPECT_EQ(table->numberOfRowsInSection(1), 2);
}

TEST_F(FriendsCircleTest, Snapshot) {
    open();
    snapshot("friends.png");
    like(0);
    // like(0) scrolls the table, so the offset is put back to the top for the snapshot.
    table->setContentOffset({0, 0});
    settle();
    snapshot("friends-liked.png");
    // Scrolls down k(500) so the third snapshot shows a later part of the feed.
    table->setContentOffset({0, k(500)});
    settle();
    snapshot("friends-scrolled.png");
}

} // namespace
