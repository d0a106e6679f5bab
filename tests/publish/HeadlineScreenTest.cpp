/*
 * Tests the headline-article screen: the positions and texts of its picture grid, title and author
 * fields, content row and preview/confirm bar, and that opening the content editor twice leaves
 * the typed text and picked pictures in place. The fixture opens the screen at a 375-point width,
 * so the frames below are absolute points.
 */
#include "publish/PhotoGridCell.h"
#include "publish/QRVReleaseRecommendVC.h"
#include "publish/QRVTestVC.h"
#include "tests/publish/PublishFixture.h"

namespace {

class HeadlineScreenTest : public publishtest::PublishFixture {
protected:
    // Taps the field so it becomes first responder, then inserts the text and runs pending work
    // without waiting.
    void type(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
        tap(field);
        ASSERT_TRUE(field->isFirstResponder());
        field->insertText(text);
        settle(0);
    }
};

TEST_F(HeadlineScreenTest, OpensWithTheGridTheFieldsTheContentRowAndTheBar) {
    auto screen = open<QRVReleaseRecommendVC>();
    EXPECT_EQ(screen->title(), "发布头条文章");
    // The grid takes the top 100 points; the empty-grid hint is centred in it at 138, 19.5.
    EXPECT_EQ(screen->collectionView()->frame(), (ui::Rect{0, 0, 375, 100}));
    EXPECT_EQ(screen->promptView()->frame(), (ui::Rect{138, 19.5, 90, 35}));
    EXPECT_FALSE(screen->promptView()->isHidden());
    EXPECT_EQ(screen->titleField()->frame(), (ui::Rect{0, 100, 375, 48}));
    // 0.5 below the title field's bottom at 148.
    EXPECT_EQ(screen->userNameField()->frame(), (ui::Rect{0, 148.5, 375, 48}));
    // The content row leaves a 10-point gap under the author field at 196.5; the bar follows 0.5
    // below the row's 64 points.
    EXPECT_EQ(screen->detailsBtn()->frame(), (ui::Rect{0, 206.5, 375, 64}));
    EXPECT_EQ(screen->releaseBtn()->frame(), (ui::Rect{0, 271, 375, 64}));
    EXPECT_EQ(screen->titleField()->placeholder(), "头条文章标题哈哈");
    EXPECT_EQ(screen->userNameField()->placeholder(), "头条文章发布作者，一般是当前用户");
    EXPECT_EQ(screen->titleField()->text(), "");
    EXPECT_EQ(screen->titleField()->leftView()->frame().width(), 12);
    EXPECT_EQ(screen->detailsBtn()->titleLab()->text(), "已填写内容，点击修改");
    EXPECT_EQ(screen->releaseBtn()->leftBtn()->currentTitle(), "预览");
    EXPECT_EQ(screen->releaseBtn()->rightBtn()->currentTitle(), "确定");
    EXPECT_TRUE(screen->releaseBtn()->leftLab()->isHidden());
    snapshot("headline_screen");

    // Neither button pushes or pops anything, so the screen stays on top.
    tap(screen->releaseBtn()->leftBtn());
    tap(screen->releaseBtn()->rightBtn());
    EXPECT_EQ(homeNav()->topViewController(), screen) << "preview and confirm do nothing";
}

TEST_F(HeadlineScreenTest, TheContentRowOpensAFreshEditorAndTheEntriesStay) {
    auto screen = open<QRVReleaseRecommendVC>();
    // Cell 0 of the empty grid is the add cell, which presents the picker; pictures 3 and 1 are
    // picked in that order.
    tap(screen->collectionView()->cellForItemAtIndexPath({0, 0}));
    pickInPicker(presentedPicker(), {3, 1});
    type(screen->titleField(), "标题");
    type(screen->userNameField(), "作者");
    const auto pictures = screen->selectImageArr();
    snapshot("headline_screen_filled");

    std::shared_ptr<QRVTestVC> first;
    // Two visits prove each tap builds a new editor that starts with its one default text view and
    // its sample text.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        tap(screen->detailsBtn());
        auto editor = std::dynamic_pointer_cast<QRVTestVC>(homeNav()->topViewController());
        ASSERT_TRUE(editor);
        EXPECT_NE(editor, first) << "each tap opens a new editor";
        EXPECT_EQ(editor->viewsArr().size(), 1u);
        EXPECT_EQ(editor->viewsArr()[0]->commentTextView()->text(), "添加一段文字");
        tap(editor->viewsArr()[0]->commentTextView());
        editor->viewsArr()[0]->commentTextView()->insertText("正文");
        first = editor;
        editor->leftClick();
        settle();
        EXPECT_EQ(homeNav()->topViewController(), screen);
    }
    // What was typed and picked before the visits is unchanged, and the assets keep the order they
    // were picked in.
    EXPECT_EQ(screen->titleField()->text(), "标题");
    EXPECT_EQ(screen->userNameField()->text(), "作者");
    EXPECT_EQ(screen->selectImageArr(), pictures);
    EXPECT_EQ(screen->assetsImageArr(),
              (std::vector<kits::PhotoAsset>{libraryAssets()[3], libraryAssets()[1]}));
}

} // namespace
