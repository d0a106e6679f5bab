/*
 * Tests the detail page's row of three buttons and its bottom toolbar in its article and store
 * forms. Each widget is placed in the WidgetHost window, and its frames are checked at two widths
 * scaled by k = width / 375. Taps are reported through a TapRecorder set as the widget's delegate.
 * The toolbar's icon buttons have no accessors, so the fixture finds them among the bar's button
 * subviews, leaving out the comment and phone buttons, and sorts them from left to right.
 */
#include "platform/ui/views/Screen.h"
#include "shell/widgets/QRVDetailsBottomToolBar.h"
#include "shell/widgets/QRVDetailsThreeBtnView.h"
#include "tests/shell/WidgetHost.h"

#include <algorithm>

namespace {

using testsupport::frameInWindow;
using testsupport::sameRect;

// The widths checked; at 414 the scale is 1.104.
const double kWidths[] = {375, 414};

// Records the tags of the buttons a row or bar reports, in a log that outlives it.
class TapRecorder : public ThreeBtnViewClickDelegate, public BottomToolBarClickDelegate {
public:
    // The log is held by reference, so the test's vector keeps the tags even after the recorder is
    // freed.
    explicit TapRecorder(std::vector<int>& log) : log_(log) {}
    void threeBtnViewClickBtn(const std::shared_ptr<QRVSmartBtn>& btn) override {
        log_.push_back(btn->tag());
        // Keeps the last button reported, so a test can check that the delegate got the button
        // itself and not only its tag.
        last = btn;
    }
    void bottomToolBarClickBtn(const std::shared_ptr<ui::Button>& btn) override {
        log_.push_back(btn->tag());
        last = btn;
    }
    std::shared_ptr<ui::Button> last;

private:
    std::vector<int>& log_;
};

class ThreeBtnViewTest : public testsupport::WidgetHost {
protected:
    // Three titles with matching icon names, in left, middle, right order.
    std::shared_ptr<QRVDetailsThreeBtnView> articleRow() {
        return QRVDetailsThreeBtnView::initThreeWithTitleArr(
            {"打赏", "点赞", "推荐"},
            {"tab_text_reward", "tab_text_fabulous", "tab_text_recommend"});
    }
};

TEST_F(ThreeBtnViewTest, ThreeQuarterWidthButtonsCentredUnderA10SpGap) {
    struct Case {
        double width;
        double buttonWidth;
        double buttonHeight;
    };
    // A button is a quarter of the row wide, 375 / 4 = 93.75 and 414 / 4 = 103.5, and 112 sp high
    // scaled, 112 * 1.104 = 123.648 at 414.
    const Case cases[] = {{375, 93.75, 112}, {414, 103.5, 123.648}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        useWidth(c.width);
        double k = c.width / 375;
        auto row = articleRow();
        place(row, {0, 50, c.width, 130});

        double w = c.buttonWidth;
        double h = c.buttonHeight;
        // The middle button is centred; at 375 midX is (375 - 93.75) / 2 = 140.625.
        double midX = (c.width - w) / 2;
        double y = 50 + 10 * k;
        EXPECT_TRUE(sameRect(frameInWindow(*row->btnsView()), {0, 50, c.width, 130}));
        EXPECT_TRUE(sameRect(frameInWindow(*row->midBtn()), {midX, y, w, h}));
        // The side buttons sit 5 sp either side of the middle one.
        EXPECT_TRUE(sameRect(frameInWindow(*row->leftBtn()), {midX - 5 * k - w, y, w, h}));
        EXPECT_TRUE(sameRect(frameInWindow(*row->rightBtn()), {midX + w + 5 * k, y, w, h}));
    }
}

TEST_F(ThreeBtnViewTest, ButtonsCarryTheirEntriesAndLieInTheWhiteContainer) {
    auto row = articleRow();
    ASSERT_EQ(row->subviews().size(), 1u);
    EXPECT_EQ(row->subviews()[0], row->btnsView());
    EXPECT_EQ(row->btnsView()->backgroundColor(), ui::Color::white());
    // The subview order is middle, left, right, not the left-to-right order on screen.
    const std::vector<std::shared_ptr<ui::View>> order = {row->midBtn(), row->leftBtn(),
                                                          row->rightBtn()};
    EXPECT_EQ(row->btnsView()->subviews(), order);

    struct Case {
        std::shared_ptr<QRVSmartBtn> button;
        int tag;
        const char* title;
        const char* icon;
    };
    // Tags 0, 1 and 2 run left, middle, right, and each button takes the title and icon at its
    // index.
    const Case cases[] = {
        {row->leftBtn(), 0, "打赏", "tab_text_reward"},
        {row->midBtn(), 1, "点赞", "tab_text_fabulous"},
        {row->rightBtn(), 2, "推荐", "tab_text_recommend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.button->tag(), c.tag);
        EXPECT_EQ(c.button->typeLab()->text(), c.title);
        ASSERT_TRUE(c.button->icoImg()->image());
        EXPECT_EQ(c.button->icoImg()->image()->name(), c.icon);
    }
}

TEST_F(ThreeBtnViewTest, TapsReachTheDelegateWithTheButtonsTag) {
    // Titles in another order: the tag follows the position, not the title.
    auto row = QRVDetailsThreeBtnView::initThreeWithTitleArr(
        {"推荐到首页", "分享红包", "点赞红包"},
        {"tab_text_recommend", "tab_text_reward", "tab_recommend_praise"});
    place(row, {0, 100, 375, 122});
    std::vector<int> log;
    auto recorder = std::make_shared<TapRecorder>(log);
    row->setDelegate(recorder);

    tap(row->rightBtn());
    tap(row->leftBtn());
    tap(row->midBtn());

    // Taps in right, left, middle order log 2, 0, 1.
    EXPECT_EQ(log, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(recorder->last, row->midBtn());
}

TEST_F(ThreeBtnViewTest, NoDelegateOrAGoneOneReceivesNothing) {
    auto row = articleRow();
    place(row, {0, 100, 375, 122});
    tap(row->leftBtn());

    std::vector<int> log;
    auto recorder = std::make_shared<TapRecorder>(log);
    row->setDelegate(recorder);
    // The test expects the row to hold its delegate weakly: once the only strong reference goes,
    // taps reach nobody and delegate() reads empty.
    recorder.reset();
    tap(row->leftBtn());

    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(row->delegate());
}

TEST_F(ThreeBtnViewTest, ShortArraysGiveEmptyTitlesAndNoIcons) {
    // A title for the left button only and no icons: missing titles become empty and missing icons
    // leave the images unset, but all three buttons are still built and tagged.
    auto row = QRVDetailsThreeBtnView::initThreeWithTitleArr({"打赏"}, {});
    place(row, {0, 100, 375, 122});
    std::vector<int> log;
    auto recorder = std::make_shared<TapRecorder>(log);
    row->setDelegate(recorder);

    EXPECT_EQ(row->leftBtn()->typeLab()->text(), "打赏");
    for (const auto& button : {row->leftBtn(), row->midBtn(), row->rightBtn()}) {
        EXPECT_FALSE(button->icoImg()->image());
    }
    EXPECT_EQ(row->midBtn()->typeLab()->text(), "");
    EXPECT_EQ(row->rightBtn()->typeLab()->text(), "");
    tap(row->rightBtn());
    // The right button still reports tag 2 although it has no entry of its own.
    EXPECT_EQ(log, std::vector<int>{2});
}

TEST_F(ThreeBtnViewTest, ALowRowLetsTheButtonsReachBelowIt) {
    auto row = articleRow();
    // 80 sp is less than 10 + 112, so the buttons overhang the row, and neither view clips them.
    place(row, {0, 100, 375, 80});
    EXPECT_FALSE(row->clipsToBounds());
    EXPECT_FALSE(row->btnsView()->clipsToBounds());
    // The middle button's bottom is at 100 + 10 + 112 = 222, past the row's 180.
    EXPECT_NEAR(frameInWindow(*row->midBtn()).maxY(), 100 + 10 + 112, 1e-6);
}

class BottomToolBarTest : public testsupport::WidgetHost {
protected:
    static std::vector<std::shared_ptr<ui::Button>> icons(const QRVDetailsBottomToolBar& bar,
                                                          const std::vector<ui::View*>& others) {
        // Every direct button subview except those in others, sorted by x so that index 0 is the
        // leftmost icon.
        std::vector<std::shared_ptr<ui::Button>> out;
        for (const auto& child : bar.subviews()) {
            auto button = std::dynamic_pointer_cast<ui::Button>(child);
            if (button && std::find(others.begin(), others.end(), child.get()) == others.end()) {
                out.push_back(button);
            }
        }
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a->frame().x() < b->frame().x(); });
        return out;
    }
    static std::vector<std::shared_ptr<ui::Button>> articleIcons(QRVDetailsBottomToolBar& bar) {
        // The comment button is the article bar's only other button subview.
        return icons(bar, {bar.articleCommentBtn().get()});
    }
    static std::vector<std::shared_ptr<ui::Button>> storeIcons(QRVDetailsBottomToolBar& bar) {
        return icons(bar, {bar.storeCommentBtn().get(), bar.storePhoneBtn().get()});
    }
    static std::shared_ptr<QRVDetailsBottomToolBar> articleBar() {
        // Given in tag order; the article bar puts tag 0 at the right, so these read friends to
        // share from the left.
        return QRVDetailsBottomToolBar::initDetailsForArticleWithBtnImageStrArray(
            {"button_share", "button_find", "button_collection", "button_friends"});
    }
    static std::shared_ptr<QRVDetailsBottomToolBar> storeBar() {
        // Given in tag order; the store bar puts tag 0 at the left.
        return QRVDetailsBottomToolBar::initDetailsForStoreWithBtnImageStrArray(
            {"button_friends", "button_collection", "button_find", "button_share"});
    }
};

TEST_F(BottomToolBarTest, ArticleBarLayout) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        auto bar = articleBar();
        // The bar is 63 sp high, scaled.
        place(bar, {0, 500, width, 63 * k});

        EXPECT_EQ(bar->backgroundColor(), ui::Color::grey(248));
        EXPECT_TRUE(
            sameRect(bar->articleCommentBtn()->frame(), {18 * k, 16.5 * k, 166 * k, 30 * k}));
        auto row = articleIcons(*bar);
        ASSERT_EQ(row.size(), 4u);
        for (const auto& icon : row) {
            int i = icon->tag();
            SCOPED_TRACE(i);
            // Article icons are 23 sp squares counted from the right edge, a 21 sp margin then 37
            // sp per tag: at 375 tag 0 is at 331 and tag 3 at 220.
            EXPECT_TRUE(sameRect(icon->frame(),
                                 {width - (21 + 37 * i) * k - 23 * k, 20 * k, 23 * k, 23 * k}));
        }
        // The badge sits on the leftmost icon, level with its top, reaching 8.5 sp past it.
        EXPECT_EQ(bar->badgeNumLab()->superview(), row.front());
        // The badge is a subview of the leftmost icon, so its frame is in the icon's coordinates:
        // x 11.5 plus width 20 is 31.5, which is 8.5 past the icon's 23 sp edge.
        EXPECT_TRUE(sameRect(bar->badgeNumLab()->frame(), {11.5 * k, 0, 20 * k, 13 * k}));
        EXPECT_NEAR(bar->badgeNumLab()->frame().maxX() - 23 * k, 8.5 * k, 1e-6);
        // Half the 13 sp height, so the badge has round ends.
        EXPECT_EQ(bar->badgeNumLab()->cornerRadius(), 6.5 * k);
        EXPECT_EQ(bar->badgeNumLab()->font(), ui::Font::systemFont(8 * k));
    }
}

TEST_F(BottomToolBarTest, StoreBarLayout) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        auto bar = storeBar();
        place(bar, {0, 500, width, 63 * k});

        // The phone button takes the right end, 14 sp in, and the comment button lies 14 sp left
        // of it; at 375 they are at 285 and 195.
        double phoneX = width - 14 * k - 76 * k;
        EXPECT_TRUE(sameRect(bar->storePhoneBtn()->frame(), {phoneX, 16.5 * k, 76 * k, 30 * k}));
        EXPECT_TRUE(sameRect(bar->storeCommentBtn()->frame(),
                             {phoneX - 14 * k - 76 * k, 16.5 * k, 76 * k, 30 * k}));
        auto row = storeIcons(*bar);
        ASSERT_EQ(row.size(), 4u);
        for (const auto& icon : row) {
            int i = icon->tag();
            SCOPED_TRACE(i);
            // Store icons count from the left edge: at 375 tag 0 is at 21 and tag 3 at 132.
            EXPECT_TRUE(sameRect(icon->frame(), {(21 + 37 * i) * k, 20 * k, 23 * k, 23 * k}));
        }
        EXPECT_EQ(bar->badgeNumLab()->superview(), row.front());
        EXPECT_TRUE(sameRect(bar->badgeNumLab()->frame(), {11.5 * k, 0, 20 * k, 13 * k}));
    }
}

// Both pages read friends, collection, find, share from left to right, with their own tags.
TEST_F(BottomToolBarTest, PagesShowTheirIconsLeftToRightWithTheirTags) {
    struct Case {
        const char* page;
        std::shared_ptr<QRVDetailsBottomToolBar> bar;
        bool article;
        std::vector<int> tags;
    };
    const Case cases[] = {
        {"store", storeBar(), false, {0, 1, 2, 3}},
        {"article", articleBar(), true, {3, 2, 1, 0}},
    };
    const std::vector<std::string> names = {"button_friends", "button_collection", "button_find",
                                            "button_share"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        place(c.bar, {0, 600, 375, 63});
        std::vector<int> log;
        auto recorder = std::make_shared<TapRecorder>(log);
        c.bar->setDelegate(recorder);

        auto row = c.article ? articleIcons(*c.bar) : storeIcons(*c.bar);
        ASSERT_EQ(row.size(), names.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            auto image = row[i]->backgroundImageForState(ui::ControlStateNormal);
            ASSERT_TRUE(image);
            EXPECT_EQ(image->name(), names[i]);
            EXPECT_EQ(row[i]->backgroundColor(), ui::Color::grey(248));
            // Icons are tapped in left-to-right order, so the log lists the tags by position.
            tap(row[i]);
        }
        EXPECT_EQ(log, c.tags);
        EXPECT_EQ(recorder->last, row.back());
        // Removed so that the next case's bar, placed at the same frame, is the only one under the
        // taps.
        c.bar->removeFromSuperview();
    }
}

TEST_F(BottomToolBarTest, NoDelegateOrAGoneOneReceivesNothing) {
    auto bar = storeBar();
    place(bar, {0, 600, 375, 63});
    auto first = storeIcons(*bar).front();
    tap(first);

    std::vector<int> log;
    auto recorder = std::make_shared<TapRecorder>(log);
    bar->setDelegate(recorder);
    // Only the bar refers to the recorder now, so the tap must not reach it.
    recorder.reset();
    tap(first);

    EXPECT_TRUE(log.empty());
}

TEST_F(BottomToolBarTest, ShortLists) {
    struct Case {
        const char* name;
        std::vector<std::string> images;
        bool article;
        std::size_t icons;
    };
    const Case cases[] = {
        {"empty article", {}, true, 0},
        {"empty store", {}, false, 0},
        {"one article", {"button_share"}, true, 1},
        {"one store", {"button_share"}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar =
            c.article ? QRVDetailsBottomToolBar::initDetailsForArticleWithBtnImageStrArray(c.images)
                      : QRVDetailsBottomToolBar::initDetailsForStoreWithBtnImageStrArray(c.images);
        place(bar, {0, 600, 375, 63});
        auto row = c.article ? articleIcons(*bar) : storeIcons(*bar);
        ASSERT_EQ(row.size(), c.icons);
        if (c.article) {
            EXPECT_EQ(bar->articleCommentBtn()->superview(), bar);
        } else {
            EXPECT_EQ(bar->storeCommentBtn()->superview(), bar);
            EXPECT_EQ(bar->storePhoneBtn()->superview(), bar);
        }
        if (row.empty()) {
            EXPECT_FALSE(bar->badgeNumLab()->superview());
        } else {
            EXPECT_EQ(bar->badgeNumLab()->superview(), row.front());
        }
        bar->removeFromSuperview();
    }
}

TEST_F(BottomToolBarTest, UnknownImageGivesABareIconThatStillReports) {
    auto bar = QRVDetailsBottomToolBar::initDetailsForArticleWithBtnImageStrArray(
        {"button_share", "no_such_image"});
    place(bar, {0, 600, 375, 63});
    std::vector<int> log;
    auto recorder = std::make_shared<TapRecorder>(log);
    bar->setDelegate(recorder);

    auto row = articleIcons(*bar);
    ASSERT_EQ(row.size(), 2u);
    // In the article bar tag 1 lies left of tag 0, so the front icon belongs to the unknown image:
    // it has no background image, yet it reports tag 1.
    EXPECT_FALSE(row.front()->backgroundImageForState(ui::ControlStateNormal));
    tap(row.front());
    EXPECT_EQ(log, std::vector<int>{1});
}

TEST_F(BottomToolBarTest, ButtonsLook) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        auto article = articleBar();
        auto store = storeBar();
        for (const auto& comment : {article->articleCommentBtn(), store->storeCommentBtn()}) {
            EXPECT_EQ(comment->titleForState(ui::ControlStateNormal), "写评论");
            EXPECT_EQ(comment->titleColorForState(ui::ControlStateNormal), ui::Color::grey(204));
            EXPECT_EQ(comment->titleLabel()->font(), ui::Font::systemFont(15 * k));
            EXPECT_EQ(comment->borderWidth(), 0.5);
            EXPECT_EQ(comment->borderColor(), ui::Color::grey(221));
            EXPECT_EQ(comment->cornerRadius(), 15 * k);
            EXPECT_TRUE(comment->clipsToBounds());
            // The normal and highlighted faces are both the same single-pixel image, so pressing
            // does not change the comment button's look.
            for (unsigned state : {ui::ControlStateNormal, ui::ControlStateHighlighted}) {
                auto face = comment->backgroundImageForState(state);
                ASSERT_TRUE(face);
                EXPECT_EQ(face->pixels().argb, std::vector<std::uint32_t>{0xffffffffu});
            }
        }
        auto articleComment = article->articleCommentBtn();
        EXPECT_EQ(articleComment->contentHorizontalAlignment(),
                  ui::ContentHorizontalAlignment::Left);
        // The article comment button's title is left-aligned and inset 15 sp, while the store's is
        // centred.
        EXPECT_EQ(articleComment->titleEdgeInsets().left, 15 * k);
        EXPECT_EQ(store->storeCommentBtn()->contentHorizontalAlignment(),
                  ui::ContentHorizontalAlignment::Center);

        auto phone = store->storePhoneBtn();
        auto orange = phone->backgroundImageForState(ui::ControlStateNormal);
        ASSERT_TRUE(orange);
        // The phone button's face is a single-pixel image of its own colour, and it has no title.
        EXPECT_EQ(orange->pixels().argb, std::vector<std::uint32_t>{0xffff8000u});
        EXPECT_EQ(phone->titleForState(ui::ControlStateNormal), "");
        EXPECT_EQ(phone->cornerRadius(), 15 * k);
        // The store bar's badge starts with this text too, on its leftmost icon.
        EXPECT_EQ(store->badgeNumLab()->text(), "99+");
        EXPECT_EQ(store->badgeNumLab()->backgroundColor(), ui::Color::rgb(241, 106, 136));
    }
}

} // namespace
