/*
 * Tests the say publish screen, and in two tests the headline screen too. It covers the layout at
 * launch and a placeholder that is the text view's own text, coloured by editing state. It also
 * checks a back button that dismisses an enclosing overlay and frees the screen, and content that
 * scrolls fully into view on a short screen. PublishFixture pushes each screen on the Home tab at
 * 375×667; ShortPublishScreenTest uses 375×320.
 */
#include "platform/ui/controllers/TabBarController.h"
#include "publish/PhotoGridCell.h"
#include "publish/QRVReleaseRecommendVC.h"
#include "publish/QRVReleaseSayVC.h"
#include "tests/publish/PublishFixture.h"

#include <functional>
#include <numeric>

namespace {

// kDark is the text colour at launch and while editing; kGrey is the colour once editing ends.
const ui::Color kDark = ui::Color::grey(85);
const ui::Color kGrey = ui::Color::grey(136);

class SayScreenTest : public publishtest::PublishFixture {};

TEST_F(SayScreenTest, OpensWithTheAddCellThePlaceholderAndThePublishButton) {
    auto screen = open<QRVReleaseSayVC>();
    EXPECT_EQ(screen->title(), "写说说");
    EXPECT_EQ(screen->collectionView()->frame(), (ui::Rect{0, 0, 375, 135}));
    EXPECT_EQ(screen->collectionView()->backgroundColor(), ui::Color::grey(244));
    // Before any photo is picked, the only item is the add cell.
    EXPECT_EQ(screen->collectionView()->numberOfItemsInSection(0), 1);
    EXPECT_EQ(screen->promptView()->frame(), (ui::Rect{138, 37, 90, 35}));
    EXPECT_EQ(screen->textBackView()->frame(), (ui::Rect{0, 135, 375, 155}));
    EXPECT_EQ(screen->contentTextView()->frame(), (ui::Rect{12, 14, 351, 127}));
    EXPECT_EQ(screen->contentTextView()->text(), "说点什么");
    EXPECT_EQ(screen->contentTextView()->textColor(), kDark);
    // The bar starts at 276.5, which is 13.5 points above the text area's end at 135 + 155 = 290,
    // so the two overlap.
    EXPECT_EQ(screen->releaseBtn()->frame(), (ui::Rect{0, 276.5, 375, 64}));
    EXPECT_EQ(screen->releaseBtn()->rightBtn()->currentTitle(), "发布");
    EXPECT_TRUE(screen->releaseBtn()->leftBtn()->isHidden());
    EXPECT_TRUE(screen->releaseBtn()->leftLab()->isHidden());
    // At 667 points the content fits, so there is nothing to scroll.
    EXPECT_FALSE(screen->contentScrollView()->canScroll(ui::Axis::Vertical));
    snapshot("say_screen");

    // Publishing with nothing typed leaves the screen on top and the placeholder in place.
    tap(screen->releaseBtn()->rightBtn());
    EXPECT_EQ(homeNav()->topViewController(), screen) << "publishing does nothing";
    EXPECT_EQ(screen->contentTextView()->text(), "说点什么");
}

TEST_F(SayScreenTest, ThePlaceholderIsTheTextItselfAndGreysOnceEditingEnds) {
    struct Case {
        const char* name;
        std::string typed;
        std::string after;
    };
    // The third case looks like the first once editing ends, but on the next edit the typed text
    // is cleared as if it were the placeholder.
    const Case cases[] = {
        {"nothing typed", "", "说点什么"},
        {"a text", "今天天气不错", "今天天气不错"},
        {"the placeholder typed", "说点什么", "说点什么"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open<QRVReleaseSayVC>();
        auto text = screen->contentTextView();
        tap(text);
        ASSERT_TRUE(text->isFirstResponder());
        EXPECT_EQ(text->text(), "") << "the placeholder goes as editing begins";
        EXPECT_EQ(text->textColor(), kDark);
        // The line break is inserted and then deleted again, so the text ends exactly as typed
        // while showing that return does not end editing here.
        text->insertText(c.typed);
        text->insertText("\n");
        EXPECT_TRUE(text->isFirstResponder()) << "return is a line break here";
        text->deleteBackward();
        // Tapping the collection view takes focus from the text view, and that ends the edit.
        tap(screen->collectionView());
        EXPECT_FALSE(text->isFirstResponder()) << "a tap outside ends editing";
        EXPECT_EQ(text->text(), c.after);
        EXPECT_EQ(text->textColor(), kGrey);
        tap(text);
        EXPECT_EQ(text->text(), c.typed == "说点什么" ? "" : c.typed)
            << "a typed placeholder is taken for the placeholder";
        EXPECT_EQ(text->textColor(), kDark);
        // An unanimated pop leaves only the root, so each case starts from a freshly pushed
        // screen.
        homeNav()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(SayScreenTest, TheBackButtonClosesTheOverlayAndTheScreenGoes) {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
    const std::vector<std::function<std::shared_ptr<XQNavController>()>> screens = {
        [] { return std::make_shared<QRVReleaseSayVC>(); },
        [] { return std::make_shared<QRVReleaseRecommendVC>(); },
    };
    for (const auto& make : screens) {
        auto screen = make();
        // The overlay is built by hand rather than through the Publish tab, so only the screen's
        // own leftClick is under test.
        auto overlay = std::make_shared<ui::NavigationController>(screen);
        // OverFullScreen keeps the tab controller's views beneath the overlay.
        overlay->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
        tabs->presentViewController(overlay, true);
        settle();
        ASSERT_EQ(tabs->presentedViewController(), overlay);
        screen->leftClick();
        settle();
        EXPECT_FALSE(tabs->presentedViewController()) << screen->title();
        // The weak pointer is taken after dismissal. Dropping the test's two strong references
        // must then free the screen, so nothing the screen created may hold it.
        std::weak_ptr<XQNavController> gone = screen;
        screen.reset();
        overlay.reset();
        settle();
        EXPECT_TRUE(gone.expired()) << "nothing the screen made keeps it";
    }
}

// The publish screens on a phone too short for their content.
class ShortPublishScreenTest : public publishtest::PublishFixture {
protected:
    // At 320 points high, the say screen's 340.5 points of content (276.5 + 64) cannot fit, so it
    // must scroll.
    ui::Size screenSize() const override { return {375, 320}; }

    // Scrolls the screen's content to its end: the bar's bottom is then the screen's.
    void expectTheBarCanBeBroughtIntoView(QRVPhotoGridVC& screen,
                                          const std::shared_ptr<QRVPayOrTabbarView>& bar) {
        auto scroll = screen.contentScrollView();
        ASSERT_TRUE(scroll->canScroll(ui::Axis::Vertical));
        // The scrollable content ends exactly at the bar's bottom edge, with no extra space below
        // it.
        EXPECT_NEAR(scroll->contentSize().height, bar->frame().maxY(), 1e-6);
        // Content height minus the visible height is the furthest offset the view can reach.
        scroll->setContentOffset({0, scroll->contentSize().height - scroll->bounds().height()});
        settle(0);
        const ui::Rect shown = bar->convertRectToView(bar->bounds(), screen.mainView().get());
        // At that offset, the bar's bottom meets the bottom of the main view's visible area.
        EXPECT_NEAR(shown.maxY(), screen.mainView()->bounds().height(), 1e-6);
    }
};

TEST_F(ShortPublishScreenTest, TheContentScrollsIntoView) {
    auto say = open<QRVReleaseSayVC>();
    // Item 0 is the add cell, and tapping it presents the picker.
    tap(say->collectionView()->cellForItemAtIndexPath({0, 0}));
    // The places are 0 to 8, so the nine newest pictures are picked.
    std::vector<int> places(9);
    std::iota(places.begin(), places.end(), 0);
    pickInPicker(presentedPicker(), places);
    ASSERT_EQ(say->selectImageArr().size(), 9u);
    expectTheBarCanBeBroughtIntoView(*say, say->releaseBtn());
    snapshot("say_screen_nine_scrolled");
    homeNav()->popToRootViewControllerAnimated(false);
    settle();

    // The headline screen is checked with no pictures at all; the test expects its content to be
    // too tall for 320 points even so.
    auto headline = open<QRVReleaseRecommendVC>();
    expectTheBarCanBeBroughtIntoView(*headline, headline->releaseBtn());
}

} // namespace
