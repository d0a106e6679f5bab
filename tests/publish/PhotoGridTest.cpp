/*
 * Tests the photo grids of the say screen, which holds up to nine pictures in rows of three, and
 * of the headline screen, which holds three in one row, at 320, 375 and 414 points wide. Pictures
 * are picked through the add cell, which sits at the index after the last picture, and the
 * presented library picker. Each check compares the grid's cells, delete buttons, hint and height
 * with the screen's picture and asset lists, including while delete animations are still running.
 * Loops that reopen a screen pop back to the home screen and settle first, so each pass starts
 * from an empty grid.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/ui/views/Screen.h"
#include "publish/PhotoGridCell.h"
#include "publish/QRVReleaseRecommendVC.h"
#include "publish/QRVReleaseSayVC.h"
#include "tests/publish/PublishFixture.h"
#include "tests/support/Contrast.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

using kits::PhotoAsset;

// The photo grid of both publish screens at the widths of the common phones.
class PhotoGridTest : public publishtest::PublishFixture,
                      public ::testing::WithParamInterface<double> {
protected:
    // The fixture sizes the screen from this before launching, so each width gets a freshly
    // launched app 667 tall.
    ui::Size screenSize() const override { return {GetParam(), 667}; }
    // Scale against the 375-point design width: 320 gives about 0.853, 414 gives 1.104.
    double k() const { return GetParam() / 375; }

    std::shared_ptr<QRVPhotoGridVC> openScreen(bool say) {
        if (say) {
            return open<QRVReleaseSayVC>();
        }
        return open<QRVReleaseRecommendVC>();
    }
    std::shared_ptr<PhotoGridCell> cellAt(QRVPhotoGridVC& screen, int item) {
        return std::static_pointer_cast<PhotoGridCell>(
            screen.collectionView()->cellForItemAtIndexPath({0, item}));
    }
    // Taps the add cell and picks the library's pictures at these places.
    void pick(QRVPhotoGridVC& screen, const std::vector<int>& places) {
        // With n pictures the add cell is item n, so picking always taps it.
        const int n = static_cast<int>(screen.selectImageArr().size());
        tap(cellAt(screen, n));
        pickInPicker(presentedPicker(), places);
    }
    // Looks up library assets by position, in the order given, to compare with what a screen
    // holds.
    std::vector<PhotoAsset> library(std::initializer_list<int> places) {
        std::vector<PhotoAsset> all = libraryAssets();
        std::vector<PhotoAsset> chosen;
        for (int place : places) {
            chosen.push_back(all[place]);
        }
        return chosen;
    }
    // Every picture and, below the maximum, the add cell are whole inside the grid, and the
    // grid's cells show the screen's pictures in order.
    void expectAllShown(QRVPhotoGridVC& screen, int maximum) {
        const int n = static_cast<int>(screen.selectImageArr().size());
        const ui::Rect grid = screen.collectionView()->bounds();
        // Below the maximum, the add cell is one more cell to check; at the maximum only the
        // pictures are.
        const int shown = n < maximum ? n + 1 : n;
        for (int i = 0; i < shown; ++i) {
            SCOPED_TRACE(i);
            auto cell = cellAt(screen, i);
            ASSERT_TRUE(cell);
            EXPECT_TRUE(testsupport::isVisible(*cell));
            const ui::Rect frame = cell->frame();
            // The small tolerance absorbs floating-point rounding in the layout.
            EXPECT_GE(frame.minX(), grid.minX() - 1e-6);
            EXPECT_GE(frame.minY(), grid.minY() - 1e-6);
            EXPECT_LE(frame.maxX(), grid.maxX() + 1e-6);
            EXPECT_LE(frame.maxY(), grid.maxY() + 1e-6);
            const bool picture = i < n;
            // A picture cell shows its delete button and hides the add-cell picture; the add cell
            // does the opposite.
            EXPECT_EQ(cell->deleteBtn()->isHidden(), !picture);
            EXPECT_EQ(cell->pictureImageView()->isHidden(), picture);
            if (picture) {
                EXPECT_EQ(cell->imageView()->image(), screen.selectImageArr()[i]);
                // The delete button's tag is its picture's index at rest.
                EXPECT_EQ(cell->deleteBtn()->tag(), i);
                EXPECT_TRUE(testsupport::isVisible(*cell->deleteBtn()));
            }
        }
        // At the maximum there must be no add cell, or only a hidden one.
        if (n == maximum) {
            auto add = cellAt(screen, n);
            EXPECT_TRUE(!add || add->isHidden()) << "no add cell at the maximum";
        }
        // The hint shows only while the grid is empty.
        EXPECT_EQ(screen.promptView()->isHidden(), n > 0);
    }
};

TEST_P(PhotoGridTest, TheSayGridShowsUpToNinePicturesInRowsOfThree) {
    for (int n = 0; n <= 9; ++n) {
        SCOPED_TRACE(n);
        auto screen = std::static_pointer_cast<QRVReleaseSayVC>(openScreen(true));
        if (n > 0) {
            std::vector<int> places(n);
            std::iota(places.begin(), places.end(), 0);
            pick(*screen, places);
        }
        ASSERT_EQ(screen->selectImageArr().size(), static_cast<std::size_t>(n));
        if (n == 9) {
            snapshot("say_screen_nine_" + std::to_string(static_cast<int>(GetParam())));
        }
        expectAllShown(*screen, 9);
        // Cells are the pictures plus an add cell, capped at nine, in rows of three: n = 0 gives 1
        // row, n = 4 gives 5 cells and 2 rows, n = 9 gives 9 cells and 3 rows.
        const int rows = std::max(1, (std::min(n + 1, 9) + 2) / 3);
        const double side = screen->itemSize().height;
        EXPECT_NEAR(screen->collectionView()->frame().height(),
                    rows * side + (rows - 1) * 6 * k() + std::max(22 * k(), 22.0), 1e-6);
        EXPECT_NEAR(screen->textBackView()->frame().minY(),
                    screen->collectionView()->frame().maxY(), 1e-6)
            << "the text follows the grid's rows";
        const double top = cellAt(*screen, 0)->frame().minY();
        for (int i = 0; i < std::min(n + 1, 9); ++i) {
            // Slot i is in row i / 3 and each row is one cell plus one gap lower.
            EXPECT_NEAR(cellAt(*screen, i)->frame().minY(), top + i / 3 * (side + 6 * k()), 1e-6)
                << "slot " << i << " is in row " << i / 3;
        }
        homeNav()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_P(PhotoGridTest, TheHeadlineGridHoldsThreePicturesInItsOneRow) {
    auto screen = openScreen(false);
    // The headline grid keeps its one-row height whether empty or full.
    EXPECT_NEAR(screen->collectionView()->frame().height(), 100 * k(), 1e-6);
    expectAllShown(*screen, 3);
    pick(*screen, {0, 1, 2});
    expectAllShown(*screen, 3);
    for (int i = 1; i < 3; ++i) {
        EXPECT_NEAR(cellAt(*screen, i)->frame().minY(), cellAt(*screen, 0)->frame().minY(), 1e-6);
    }
    EXPECT_NEAR(screen->collectionView()->frame().height(), 100 * k(), 1e-6);

    tap(cellAt(*screen, 1)->deleteBtn());
    settle();
    EXPECT_EQ(screen->assetsImageArr(), library({0, 2}));
    expectAllShown(*screen, 3);
    // After the delete, two pictures remain, so the add cell returns in slot 2.
    EXPECT_FALSE(cellAt(*screen, 2)->isHidden()) << "the add cell is back in the third slot";
}

TEST_P(PhotoGridTest, EachDeleteRemovesTheTappedPictureWithItsAsset) {
    struct Case {
        int tapped;
        std::vector<PhotoAsset> left;
    };
    // Deleting the first, a middle and the last of four pictures; each case starts from a new
    // screen.
    const Case cases[] = {
        {0, library({1, 2, 3})},
        {2, library({0, 1, 3})},
        {3, library({0, 1, 2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapped);
        auto screen = openScreen(true);
        pick(*screen, {0, 1, 2, 3});
        auto kept = screen->selectImageArr();
        kept.erase(kept.begin() + c.tapped);
        tap(cellAt(*screen, c.tapped)->deleteBtn());
        settle();
        EXPECT_EQ(screen->assetsImageArr(), c.left);
        EXPECT_EQ(screen->selectImageArr(), kept);
        // The layout drops to three items, confirming the add cell did not take the removed item's
        // place in the count.
        EXPECT_EQ(screen->layout()->itemCount(), 3);
        expectAllShown(*screen, 9);
        homeNav()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_P(PhotoGridTest, ADeleteTapDuringTheAnimationRemovesThePictureShownUnderTheFinger) {
    auto screen = openScreen(true);
    pick(*screen, {0, 1, 2, 3});
    auto leaving = cellAt(*screen, 1);
    auto sliding = cellAt(*screen, 2);
    // touch sends the touch and runs idle work without settling, so the delete animation is still
    // running afterwards.
    touch(leaving->deleteBtn());
    EXPECT_EQ(screen->assetsImageArr(), library({0, 2, 3}));
    // Stops a third of the way through the update animation, where the removed cell is partly
    // faded.
    foundation::RunLoop::main().advance(ui::CollectionView::kUpdateDuration / 3);
    ASSERT_GT(leaving->alpha(), 0.01) << "still fading out";
    ASSERT_LT(leaving->alpha(), 1);
    // The picture that was third is now second, on its way to the second slot; its button
    // still carries the tag 2.
    touch(sliding->deleteBtn());
    // The tap removes the picture under the finger, library picture 2, leaving 0 and 3.
    EXPECT_EQ(screen->assetsImageArr(), library({0, 3}));
    touch(leaving->deleteBtn());
    // A second touch on the cell that is fading out changes nothing.
    EXPECT_EQ(screen->assetsImageArr(), library({0, 3})) << "the fading cell removes nothing";
    settle();
    expectAllShown(*screen, 9);
    EXPECT_EQ(screen->layout()->itemCount(), 2);
}

TEST_P(PhotoGridTest, DeletingTheOnlyPictureBringsTheHintBackWhenTheAnimationEnds) {
    for (bool say : {true, false}) {
        SCOPED_TRACE(say);
        auto screen = openScreen(say);
        EXPECT_TRUE(testsupport::isVisible(*screen->promptView())) << "shown on opening";
        pick(*screen, {4});
        EXPECT_TRUE(screen->promptView()->isHidden());
        touch(cellAt(*screen, 0)->deleteBtn());
        EXPECT_TRUE(screen->selectImageArr().empty());
        // The list is empty at once, but the hint only comes back after the animation finishes.
        EXPECT_TRUE(screen->promptView()->isHidden()) << "not before the animation ends";
        settle();
        EXPECT_FALSE(screen->promptView()->isHidden());
        EXPECT_TRUE(screen->selectImageArr().empty());
        expectAllShown(*screen, say ? 9 : 3);
        homeNav()->popToRootViewControllerAnimated(false);
        settle();
    }
}

// The picker reopens with the nine-picture limit and the three current assets already selected.
TEST_P(PhotoGridTest, PickingAgainStartsFromThePicturesAlreadyThere) {
    auto screen = openScreen(true);
    pick(*screen, {0, 1, 2});
    tap(cellAt(*screen, 3));
    auto picker = presentedPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->maxImagesCount(), 9);
    EXPECT_EQ(picker->selectedAssets(), library({0, 1, 2}));
    // Unpicks the second and picks the sixth.
    pickInPicker(picker, {1, 5});
    EXPECT_EQ(screen->assetsImageArr(), library({0, 2, 5}));
    EXPECT_EQ(screen->selectImageArr().size(), 3u);
    expectAllShown(*screen, 9);
}

TEST_P(PhotoGridTest, OnlyTheAddCellOpensThePicker) {
    auto screen = openScreen(false);
    pick(*screen, {0});
    // On the headline screen with one picture, item 0 is a picture and item 1 the add cell.
    tap(cellAt(*screen, 0));
    EXPECT_FALSE(presentedPicker()) << "a picture does nothing";
    tap(cellAt(*screen, 1));
    auto picker = presentedPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->maxImagesCount(), 3);
}

// The delete badge stands out on the darkest and the lightest picture, through its own picture:
// the button draws nothing else.
TEST_P(PhotoGridTest, TheDeleteBadgeShowsOnDarkAndLightPictures) {
    auto screen = openScreen(true);
    pick(*screen, {0});
    auto cell = cellAt(*screen, 0);
    ASSERT_TRUE(cell);
    auto badge = cell->deleteBtn();
    // Contrast is measured on solid black and solid white pictures; the red value names each
    // trace.
    for (ui::Color photo : {ui::Color::black(), ui::Color::white()}) {
        SCOPED_TRACE(static_cast<int>(photo.red));
        cell->imageView()->setImage(ui::Image::withColor(photo, {100, 100}));
        EXPECT_GE(testsupport::viewContrast(*window(), *badge), 3.0);
    }
    cell->imageView()->setImage(ui::Image::withColor(ui::Color::black(), {100, 100}));
    // With its image removed the badge draws nothing, so contrast against its surroundings drops
    // to exactly 1.
    badge->setImage(nullptr, ui::ControlStateNormal);
    EXPECT_EQ(testsupport::viewContrast(*window(), *badge), 1.0) << "nothing but its picture";
}

INSTANTIATE_TEST_SUITE_P(Widths, PhotoGridTest, ::testing::Values(320.0, 375.0, 414.0));

} // namespace
