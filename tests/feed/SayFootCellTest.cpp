/*
 * Checks the likes footer row. Given a list of liker image names, it keeps the list, shows one
 * round avatar button per name up to seven, and labels the full count of likers at the right. The
 * cases run in one row per width and end with a shorter list after longer ones, so avatars left
 * over from an earlier list would be caught. An unknown image name still gets a button, but with
 * no image.
 */
#include "feed/QRVSayFootCell.h"
#include "tests/feed/SayViewHost.h"

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kNames = {"tab_find_1", "tab_find_2",           "tab_find_3",
                                         "tab_find_4", "tab_friend_celebrity", "tab_find_1",
                                         "tab_find_2", "tab_find_3",           "tab_find_4"};

// Returns the first count names of kNames; count must not exceed its nine entries.
std::vector<std::string> first(std::size_t count) {
    return {kNames.begin(), kNames.begin() + static_cast<std::ptrdiff_t>(count)};
}

class SayFootCellTest : public feedtest::SayViewHost {
protected:
    std::shared_ptr<QRVSayFootCell> cell =
        QRVSayFootCell::initWithStyle(ui::TableViewCellStyle::Default, "foot");
};

TEST_F(SayFootCellTest, ShowsUpToSevenAvatarsAndCountsEveryLiker) {
    const double kWidths[] = {375, 414};
    struct Case {
        std::size_t names;
        std::size_t avatars;
        const char* count;
    };
    // With 9 names, 7 avatars show but the label counts 9; the 3-name case after it checks that
    // the extra buttons were removed.
    const Case cases[] = {{0, 0, "0人觉得赞"},
                          {5, 5, "5人觉得赞"},
                          {7, 7, "7人觉得赞"},
                          {9, 7, "9人觉得赞"},
                          {3, 3, "3人觉得赞"}};
    for (double width : kWidths) {
        useWidth(width);
        auto row = QRVSayFootCell::initWithStyle(ui::TableViewCellStyle::Default, "foot");
        place(row, k(55));
        EXPECT_EQ(row->allUserLikeLab()->text(), "0人觉得赞");
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << width << " " << c.names << " names");
            row->setImageArr(first(c.names));
            // Lays out again so the frames checked below reflect the new list.
            window->layoutIfNeeded();
            EXPECT_EQ(row->imageArr(), first(c.names));
            EXPECT_EQ(row->icoStrMuArr(), first(c.names));
            EXPECT_EQ(row->allUserLikeLab()->text(), c.count);
            ASSERT_EQ(row->btnMuArr().size(), c.avatars);
            std::size_t onScreen = 0;
            // Counts only the card's Button subviews, so other kinds of subview are left out of
            // the count.
            for (const auto& view : row->supBtn()->subviews()) {
                onScreen += std::dynamic_pointer_cast<ui::Button>(view) ? 1 : 0;
            }
            EXPECT_EQ(onScreen, c.avatars) << "the avatars of an earlier list are gone";
            for (std::size_t i = 0; i < c.avatars; ++i) {
                const auto& avatar = row->btnMuArr()[i];
                auto frame = inWindow(*avatar);
                // Avatars step right by k(32) from k(59): at 375 the seventh one (i = 6) starts at
                // 59 + 192 = 251.
                EXPECT_NEAR(frame.x(), k(59) + k(32) * static_cast<double>(i), 1e-4);
                EXPECT_NEAR(frame.width(), k(26), 1e-4);
                EXPECT_NEAR(frame.height(), k(26), 1e-4);
                EXPECT_NEAR(frame.midY(), k(27.5), 1e-4);
                // A radius of half the k(26) side makes each avatar a circle; k(27.5) is the
                // middle of the k(55) row.
                EXPECT_NEAR(avatar->cornerRadius(), k(13), 1e-4);
                EXPECT_TRUE(avatar->clipsToBounds());
                EXPECT_EQ(avatar->tag(), static_cast<int>(i));
                EXPECT_EQ(avatar->backgroundImageForState(ui::ControlStateNormal)->name(),
                          kNames[i]);
            }
            auto count = inWindow(*row->allUserLikeLab());
            EXPECT_NEAR(count.maxX(), width - k(14), 1e-4);
            EXPECT_NEAR(count.midY(), k(27.5), 1e-4);
        }
        row->removeFromSuperview();
    }
}

TEST_F(SayFootCellTest, AnUnknownNameGivesAnEmptyCircle) {
    place(cell, k(55));
    cell->setImageArr({"no_such_picture", "tab_find_1"});
    ASSERT_EQ(cell->btnMuArr().size(), 2u);
    // The unknown name still yields a button, but one with no normal-state background image, and
    // the count includes it.
    EXPECT_FALSE(cell->btnMuArr()[0]->backgroundImageForState(ui::ControlStateNormal));
    EXPECT_EQ(cell->allUserLikeLab()->text(), "2人觉得赞");
}

} // namespace
