/*
 * Tests kits::PhotoPicker through its PhotoGridController. The cases cover the grid of a folder's
 * pictures with thumbnails decoded as outside work, picking by taps with numbered order and a
 * limit, and handing back photos and assets on done, or nothing on cancel. The fixture writes
 * pictures with falling modification times, so the grid shows them in write order, and points the
 * shared PhotoLibrary at that folder. Handlers count finishes and cancels and keep what came back.
 * waitForThumbnails and waitForAnswer run the main RunLoop, and advance moves its clock, until
 * that work is done.
 */
#include "platform/kits/PhotoPicker.h"

#include "../foundation/TempFolder.h"
#include "../support/PictureFiles.h"
#include "../ui/ControllerTesting.h"
#include "platform/foundation/OutsideWork.h"
#include "platform/kits/PhotoGridCell.h"
#include "platform/kits/PhotoGridController.h"
#include "platform/kits/PhotoLibrary.h"
#include "platform/ui/collection/CollectionView.h"
#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/ProgressHUD.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kits::PhotoAsset;
using testsupport::twoColourImage;

// The picker over a folder of a few pictures and what is not one, presented from the window's
// root; what it hands back is kept.
class PhotoPickerTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // Newest first: the order the grid shows them in.
        write("turned.jpg", testsupport::jpegWithOrientation(twoColourImage(80, 40), 6));
        write("half.jpg", testsupport::jpegWithOrientation(twoColourImage(80, 40), 3));
        // wide.png is 1000 wide, more than kPhotoWidth, so the photo handed back is scaled down.
        write("wide.png", testsupport::encode(twoColourImage(1000, 400), "PNG"));
        write("small.webp", testsupport::encode(twoColourImage(30, 10), "WEBP"));
        // broken.jpg is listed by its name but cannot be decoded. notes.txt and the album
        // subfolder are not listed.
        write("broken.jpg", "\xFF\xD8\xFF not really");
        write("notes.txt", "a text");
        fs::create_directories(folder.path() / "album");
        testsupport::writeFile(folder.path() / "album" / "inner.jpg",
                               testsupport::encode(twoColourImage(8, 8), "JPG"));
        kits::PhotoLibrary::shared().setFolder(folder.path());
        root = std::make_shared<ui::ViewController>();
        show(root);
    }
    void TearDown() override {
        picker.reset();
        kits::PhotoLibrary::shared().resetForTesting();
        ControllerTest::TearDown();
    }

    void write(const std::string& name, const QByteArray& bytes) {
        testsupport::writeFile(folder.path() / name, bytes);
        // age counts up per write, so each later write is one minute older than the one before.
        fs::last_write_time(folder.path() / name, now - std::chrono::minutes(age++));
    }
    PhotoAsset asset(const std::string& name) const {
        return {PhotoAsset::MediaType::Image, (folder.path() / name).string()};
    }

    void open(int maxCount, std::vector<PhotoAsset> preselected = {}) {
        // A new picker for every open, with maxCount as the limit on picks.
        picker = kits::PhotoPicker::create(maxCount);
        // The preselection is set before presenting, so the grid shows it when it appears.
        picker->setSelectedAssets(std::move(preselected));
        picker->setDidFinishPickingPhotosHandle([this](const auto& images, const auto& assets) {
            ++finishes;
            photos = images;
            picked = assets;
        });
        picker->setImagePickerControllerDidCancelHandle([this] { ++cancels; });
        // The presentation is advanced and laid out before returning, so cells have their frames
        // for lookups and taps.
        root->presentViewController(picker, true);
        advance();
        window->layoutIfNeeded();
    }
    std::shared_ptr<kits::PhotoGridController> grid() const { return picker->gridController(); }

    std::shared_ptr<kits::PhotoGridCell> cell(const std::string& name) const {
        const auto& assets = grid()->assets();
        // Assets compare by type and path, so a freshly built asset finds the cell's index.
        auto found = std::find(assets.begin(), assets.end(), asset(name));
        EXPECT_NE(found, assets.end()) << name;
        auto cell = grid()->collectionView()->cellForItemAtIndexPath(
            {0, static_cast<int>(found - assets.begin())});
        return std::static_pointer_cast<kits::PhotoGridCell>(cell);
    }
    int orderOf(const std::string& name) const { return cell(name)->order(); }
    void tapPicture(const std::string& name) { tap(*cell(name)); }
    // Until every readable picture of the folder shows its thumbnail and the others are known
    // to be unreadable: their decodes, side by side, end in any order.
    void waitForThumbnails() {
        ASSERT_TRUE(foundation::RunLoop::main().runUntil(
            [&] {
                // Waiting for inFlight() to reach 0 also covers failed decodes, which set no
                // image, so broken.jpg is settled before tests check it.
                return foundation::OutsideWork::inFlight() == 0 &&
                       std::all_of(readable.begin(), readable.end(), [&](const char* name) {
                           return cell(name)->imageView()->image() != nullptr;
                       });
            },
            10));
    }
    // Runs the loop and its clock until the picker hands something back.
    void waitForAnswer() {
        // At most 1000 rounds of a short loop run plus a 0.05 clock step. An answer held up by a
        // dismissal or timer still arrives, and a missing one fails instead of hanging.
        for (int i = 0; i < 1000 && finishes + cancels == 0; ++i) {
            foundation::RunLoop::main().runUntil([&] { return finishes + cancels > 0; }, 0.01);
            advance(0.05);
        }
        ASSERT_GT(finishes + cancels, 0);
    }
    std::string doneTitle() const { return grid()->doneItem()->title(); }
    std::shared_ptr<ui::ProgressHUD> tip() const { return tipOver(grid()->view()); }
    // Looks only at direct subviews, so a nested HUD is not found.
    static std::shared_ptr<ui::ProgressHUD> tipOver(const std::shared_ptr<ui::View>& over) {
        for (const auto& view : over->subviews()) {
            if (auto hud = std::dynamic_pointer_cast<ui::ProgressHUD>(view)) {
                return hud;
            }
        }
        return nullptr;
    }

    // All writes share one start time, so their ages are relative to the same moment.
    const fs::file_time_type now = fs::file_time_type::clock::now();
    int age = 0;
    foundation::testing::TempFolder folder;
    // broken.jpg is left out, since its thumbnail never appears.
    const std::vector<const char*> readable = {"turned.jpg", "half.jpg", "wide.png", "small.webp"};
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<kits::PhotoPicker> picker;
    int finishes = 0;
    int cancels = 0;
    std::vector<std::shared_ptr<ui::Image>> photos;
    std::vector<PhotoAsset> picked;
};

TEST_F(PhotoPickerTest, ShowsTheFolderPicturesWithUprightThumbnails) {
    open(9);
    EXPECT_EQ(root->presentedViewController(), picker);
    EXPECT_EQ(grid()->assets(),
              (std::vector<PhotoAsset>{asset("turned.jpg"), asset("half.jpg"), asset("wide.png"),
                                       asset("small.webp"), asset("broken.jpg")}));
    EXPECT_EQ(grid()->cancelItem()->title(), "取消");
    EXPECT_EQ(doneTitle(), "完成");

    waitForThumbnails();
    // Stored red on the left; turned a quarter clockwise, red on top.
    auto thumbnail = cell("turned.jpg")->imageView()->image();
    const auto& pixels = thumbnail->pixels();
    EXPECT_EQ(pixels.width, pixels.height);
    EXPECT_EQ(thumbnail->size(), cell("turned.jpg")->bounds().size);
    // The red channel of an ARGB pixel is bits 16 to 23, and above 200 counts as red.
    auto red = [&](int x, int y) {
        return (pixels.argb[static_cast<std::size_t>(y * pixels.width + x)] >> 16 & 0xFF) > 200;
    };
    // Two rows in from the top must be red and three rows from the bottom must not, which shows
    // the square thumbnail is upright.
    EXPECT_TRUE(red(pixels.width / 2, 2));
    EXPECT_FALSE(red(pixels.width / 2, pixels.height - 3));
    // The undecodable file keeps an empty cell.
    EXPECT_EQ(cell("broken.jpg")->imageView()->image(), nullptr);
}

TEST_F(PhotoPickerTest, TapsPickAndUnpickInOrder) {
    open(9);
    waitForThumbnails();
    for (const char* name : {"turned.jpg", "wide.png", "small.webp"}) {
        tapPicture(name);
    }
    EXPECT_EQ(orderOf("turned.jpg"), 1);
    EXPECT_EQ(orderOf("wide.png"), 2);
    EXPECT_EQ(orderOf("small.webp"), 3);
    EXPECT_EQ(cell("wide.png")->badge()->text(), "2");
    EXPECT_EQ(doneTitle(), "完成(3)");

    // Unpicking the second pick closes the gap: small.webp moves from 3 to 2, and the badge of
    // wide.png goes blank.
    tapPicture("wide.png");
    EXPECT_EQ(orderOf("wide.png"), 0);
    EXPECT_EQ(cell("wide.png")->badge()->text(), "");
    EXPECT_EQ(orderOf("small.webp"), 2);
    EXPECT_EQ(doneTitle(), "完成(2)");
    EXPECT_EQ(picker->selectedAssets(),
              (std::vector<PhotoAsset>{asset("turned.jpg"), asset("small.webp")}));

    // A picture that cannot be read is not picked.
    tapPicture("broken.jpg");
    EXPECT_EQ(orderOf("broken.jpg"), 0);
    EXPECT_EQ(picker->selectedAssets().size(), 2u);
}

TEST_F(PhotoPickerTest, AtTheLimitATipShowsAndNothingMoreIsPicked) {
    open(2);
    tapPicture("turned.jpg");
    tapPicture("half.jpg");
    EXPECT_EQ(tip(), nullptr);
    // A third tap at a limit of 2 is refused and shows a text tip that takes no touches.
    tapPicture("wide.png");
    EXPECT_EQ(orderOf("wide.png"), 0);
    EXPECT_EQ(doneTitle(), "完成(2)");
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(tip()->mode(), ui::ProgressHUDMode::Text);
    EXPECT_EQ(tip()->label()->text(), "你最多只能选择2张照片");
    EXPECT_FALSE(tip()->isUserInteractionEnabled());

    // Once the tip's time and the hide animation have passed, the tip is gone.
    advance(kits::PhotoGridController::kTipSeconds + ui::ProgressHUD::kAnimationDuration);
    EXPECT_EQ(tip(), nullptr);
    // Unpicking half.jpg frees a place, so wide.png gets order 2 behind turned.jpg.
    tapPicture("half.jpg");
    tapPicture("wide.png");
    EXPECT_EQ(orderOf("wide.png"), 2);
}

TEST_F(PhotoPickerTest, DoneHandsOverUprightPhotosAndAssetsInPickedOrder) {
    open(9);
    // With nothing picked, done neither calls the handler nor dismisses.
    tap(*grid()->doneItem()->view());
    advance();
    EXPECT_EQ(finishes, 0) << "nothing picked";
    EXPECT_EQ(root->presentedViewController(), picker);

    for (const char* name : {"small.webp", "turned.jpg", "wide.png"}) {
        tapPicture(name);
    }
    tap(*grid()->doneItem()->view());
    waitForAnswer();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(picked, (std::vector<PhotoAsset>{asset("small.webp"), asset("turned.jpg"),
                                               asset("wide.png")}));
    ASSERT_EQ(photos.size(), 3u);
    // Photos come back upright and in picked order. small.webp keeps 30x10, and turned.jpg becomes
    // 40x80 from its stored 80x40. wide.png is scaled to kPhotoWidth wide, keeping its 1000:400
    // shape, which the test takes as 331 high.
    const std::pair<int, int> sizes[] = {{30, 10}, {40, 80}, {kits::PhotoPicker::kPhotoWidth, 331}};
    for (std::size_t i = 0; i < photos.size(); ++i) {
        EXPECT_EQ(std::make_pair(photos[i]->pixels().width, photos[i]->pixels().height), sizes[i]);
    }
    // The dismissal finishes on advance, and the handler is not called again.
    advance();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(finishes, 1);
}

TEST_F(PhotoPickerTest, DoneLooksDisabledWhileNothingIsPicked) {
    open(9);
    // The done item's view is a Button, whose title colour alpha shows the disabled look.
    auto done = std::dynamic_pointer_cast<ui::Button>(grid()->doneItem()->view());
    ASSERT_NE(done, nullptr);
    auto looksEnabled = [&](bool enabled) {
        EXPECT_EQ(grid()->doneItem()->isEnabled(), enabled);
        EXPECT_EQ(done->isEnabled(), enabled);
        const double alpha = done->titleLabel()->textColor().alpha;
        // Enabled means full alpha, and disabled means less than half.
        EXPECT_TRUE(enabled ? alpha == 1 : alpha < 0.5) << alpha;
    };
    // Done is disabled until the first pick, and again once every pick is undone, in whatever
    // order.
    looksEnabled(false);
    tapPicture("half.jpg");
    looksEnabled(true);
    tapPicture("wide.png");
    tapPicture("half.jpg");
    looksEnabled(true);
    tapPicture("wide.png");
    looksEnabled(false);
}

TEST_F(PhotoPickerTest, TheStatusBarHasDarkContentWhileThePickerShows) {
    auto& application = ui::Application::shared();
    // The style is set before opening, so the test sees Default replace it while the picker shows
    // and the old style come back after cancel.
    application.setStatusBarStyle(ui::StatusBarStyle::LightContent);
    open(9);
    EXPECT_EQ(application.statusBarStyle(), ui::StatusBarStyle::Default);
    tap(*grid()->cancelItem()->view());
    waitForAnswer();
    advance();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(application.statusBarStyle(), ui::StatusBarStyle::LightContent);
}

// Pictures picked, then deleted or replaced by what is not a picture before done: those that can
// still be read are handed over, and a tip says that some could not.
TEST_F(PhotoPickerTest, PicturesThatCannotBeReadByDoneAreLeftOutWithATip) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"deleted", [](const fs::path& path) { fs::remove(path); }},
        {"replaced by what is not a picture",
         [](const fs::path& path) { testsupport::writeFile(path, "\xFF\xD8\xFF not really"); }},
        {"replaced by a FIFO",
         [](const fs::path& path) {
             fs::remove(path);
             // An ASSERT inside a lambda returns only from the lambda, but the failure is still
             // recorded.
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are written fresh for every case, so they are newest and intact again before
        // being spoilt.
        write("kept.jpg", testsupport::encode(twoColourImage(20, 10), "JPG"));
        write("spoilt.jpg", testsupport::encode(twoColourImage(20, 10), "JPG"));
        // Only finishes is reset; cancels stays 0 because no case cancels, so waitForAnswer waits
        // again.
        finishes = 0;
        open(9);
        tapPicture("spoilt.jpg");
        tapPicture("kept.jpg");
        // The file is spoilt after picking but before done, so the picker must read it again when
        // handing over.
        c.spoil(folder.path() / "spoilt.jpg");
        tap(*grid()->doneItem()->view());
        waitForAnswer();
        // A read that waits on a FIFO is let go by a writer that opens and closes it, so that
        // the test fails instead of hanging.
        if (const int writer =
                ::open((folder.path() / "spoilt.jpg").c_str(), O_WRONLY | O_NONBLOCK);
            writer >= 0) {
            ::close(writer);
        }
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(picked, (std::vector<PhotoAsset>{asset("kept.jpg")}));
        EXPECT_EQ(photos.size(), 1u);
        advance();
        EXPECT_EQ(root->presentedViewController(), nullptr);
        // The tip is looked for on the root's view, since the picker's view is gone.
        auto shown = tipOver(root->view());
        ASSERT_NE(shown, nullptr) << "the tip stays as the picker goes";
        EXPECT_EQ(shown->mode(), ui::ProgressHUDMode::Text);
        EXPECT_EQ(shown->label()->text(), kits::PhotoPicker::kUnreadableTip);
        advance(kits::PhotoGridController::kTipSeconds + ui::ProgressHUD::kAnimationDuration);
        EXPECT_EQ(tipOver(root->view()), nullptr);
    }
    // Nothing spoilt, no tip.
    finishes = 0;
    open(9);
    tapPicture("kept.jpg");
    tap(*grid()->doneItem()->view());
    waitForAnswer();
    advance();
    EXPECT_EQ(picked, (std::vector<PhotoAsset>{asset("kept.jpg")}));
    // When every pick can be read, no tip is shown.
    EXPECT_EQ(tipOver(root->view()), nullptr);
}

// A picture whose name is not valid UTF-8 shows and is picked, and what comes back names it.
TEST_F(PhotoPickerTest, PicturesWhoseNamesAreNotUtf8ShowAndArePicked) {
    // The file name is bytes that are not valid UTF-8. The asset's identifier must keep them so
    // the path still opens.
    const std::string name = "\xFF\xFE.jpg";
    write(name, testsupport::encode(twoColourImage(20, 10), "JPG"));
    open(9);
    ASSERT_NE(std::find(grid()->assets().begin(), grid()->assets().end(), asset(name)),
              grid()->assets().end());
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return cell(name)->imageView()->image() != nullptr; }, 10));
    tapPicture(name);
    EXPECT_EQ(orderOf(name), 1);
    tap(*grid()->doneItem()->view());
    waitForAnswer();
    ASSERT_EQ(picked, std::vector<PhotoAsset>{asset(name)});
    // The identifier is a path string naming the same regular file on disk.
    EXPECT_TRUE(fs::is_regular_file(fs::path(picked.front().identifier)));
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos.front()->pixels().width, 20);
}

TEST_F(PhotoPickerTest, CancelEndsWithNothing) {
    open(9);
    tapPicture("turned.jpg");
    tap(*grid()->cancelItem()->view());
    waitForAnswer();
    advance();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(PhotoPickerTest, PickedAssetsAreRecognisedWhenHandedBack) {
    // The preselection is filtered: a missing file, a Video entry with a picture's path and a
    // repeat of small.webp are dropped. With a limit of 2, half.jpg does not fit after small.webp
    // and turned.jpg.
    open(2, {asset("small.webp"),
             {PhotoAsset::MediaType::Image, (folder.path() / "gone.jpg").string()},
             {PhotoAsset::MediaType::Video, asset("wide.png").identifier},
             asset("small.webp"),
             asset("turned.jpg"),
             asset("half.jpg")});
    EXPECT_EQ(picker->selectedAssets(),
              (std::vector<PhotoAsset>{asset("small.webp"), asset("turned.jpg")}));
    EXPECT_EQ(orderOf("small.webp"), 1);
    EXPECT_EQ(orderOf("turned.jpg"), 2);
    EXPECT_EQ(orderOf("half.jpg"), 0);
    EXPECT_EQ(doneTitle(), "完成(2)");

    // Unpicking small.webp moves turned.jpg to 1, and half.jpg now fits as 2.
    tapPicture("small.webp");
    tapPicture("half.jpg");
    tap(*grid()->doneItem()->view());
    waitForAnswer();
    advance();
    const auto first = picked;
    ASSERT_EQ(first, (std::vector<PhotoAsset>{asset("turned.jpg"), asset("half.jpg")}));

    finishes = 0;
    // The returned picks, handed back in at a larger limit, keep their order, and done returns
    // them unchanged.
    open(9, first);
    EXPECT_EQ(orderOf("turned.jpg"), 1);
    EXPECT_EQ(orderOf("half.jpg"), 2);
    tap(*grid()->doneItem()->view());
    waitForAnswer();
    EXPECT_EQ(picked, first);
}

TEST_F(PhotoPickerTest, AFolderWithoutReadablePicturesStillOpens) {
    const fs::path empty = folder.path() / "album" / "empty";
    fs::create_directories(empty);
    const fs::path junk = folder.path() / "junk";
    fs::create_directories(junk);
    std::ofstream(junk / "broken.png") << "not a picture";
    std::ofstream(junk / "notes.txt") << "a text";
    struct Case {
        fs::path folder;
        std::size_t items;
    };
    // A missing folder and an empty one give no items. A folder holding only an unreadable .png
    // lists it. In each, done with nothing picked does nothing, and cancel still closes the
    // picker.
    for (const Case& c : {Case{folder.path() / "missing", 0}, Case{empty, 0}, Case{junk, 1}}) {
        SCOPED_TRACE(c.folder);
        kits::PhotoLibrary::shared().setFolder(c.folder);
        open(9);
        EXPECT_EQ(grid()->assets().size(), c.items);
        tap(*grid()->doneItem()->view());
        advance();
        EXPECT_EQ(finishes, 0);
        tap(*grid()->cancelItem()->view());
        waitForAnswer();
        advance();
        EXPECT_EQ(root->presentedViewController(), nullptr);
        // cancels is reset so that waitForAnswer in the next case waits for that case's own
        // cancel.
        cancels = 0;
    }
}

} // namespace
