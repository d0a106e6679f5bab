/*
 * Checks the store details screen at widths of 375 and 414 points against pages served by a local
 * test server. Each test starts from SetUp, which serves the five-float page and launches the app;
 * a test may then replace replies before pushing or opening the store page. The checks cover the
 * fade-in of the content and the progress bar while the web view loads, the design layout, the
 * fixed texts, which controls open the reward or order screens, how the web view's height follows
 * followed links and late pictures, failed or empty pages, and release of a page left while
 * loading.
 */
#include "commerce/QRVArticleGratuityVC.h"
#include "commerce/QRVCommodityOrServiceOrderVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/TabBarController.h"
#include "shell/widgets/QRVDetailsBottomCell.h"
#include "tests/commerce/StoreScreensFixture.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/ScreenChecks.h"

namespace {

using commercetest::page;
using commercetest::Reply;

// Used for every height and offset comparison that comes from summed or scaled values, where exact
// equality could fail by rounding.
constexpr double kTolerance = 1e-6;

// Five 200 x 100 blocks: one a row at 375 points, two a row at 414 points.
const std::string kFloats = R"(<html><body style="margin:0">)"
                            R"(<div style="overflow:hidden">)"
                            R"(<div style="float:left;width:200px;height:100px"></div>)"
                            R"(<div style="float:left;width:200px;height:100px"></div>)"
                            R"(<div style="float:left;width:200px;height:100px"></div>)"
                            R"(<div style="float:left;width:200px;height:100px"></div>)"
                            R"(<div style="float:left;width:200px;height:100px"></div>)"
                            R"(</div></body></html>)";

// floatsHeight follows from kFloats: at 414 points two 200-point blocks fit a row, so five blocks
// take three rows, giving 300; at 375 only one fits, giving five rows and 500.
class StoreDetailsScreenTest : public commercetest::StoreScreensFixture,
                               public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        StoreScreensFixture::SetUp();
        // Every test starts with the float page as its default answer; tests that need another
        // page set their reply after this.
        server.setReply("/posts/hot/7", page(kFloats));
        // The app is launched before the test body runs, so replies changed in the body only
        // affect pages pushed afterwards.
        launchAt(GetParam());
    }
    // The document's height at this width.
    double floatsHeight() const { return width() >= 400 ? 300 : 500; }
};

TEST_P(StoreDetailsScreenTest, TheContentFadesInOnceThePageIsInAndTheBarFollowsIt) {
    // The style sheet is held back, so the load rests half way until it is released.
    server.setReply("/posts/hot/7", page(R"(<link rel="stylesheet" href="/late.css">)" + kFloats));
    // The held sheet gets no answer until server.release(), which keeps the page part-way through
    // loading for as long as the test needs.
    Reply sheet = page("div{}");
    sheet.contentType = "text/css";
    sheet.held = true;
    server.setReply("/late.css", sheet);

    auto store = pushStorePage();
    auto web = store->myWkWeb();
    auto bar = store->progressView();
    EXPECT_EQ(discoverNav()->topViewController(), store);
    EXPECT_EQ(store->backgroundScrollView()->alpha(), 0);
    EXPECT_FALSE(bar->isHidden());
    // Waits, with a limit of 20, until the load has reached at least half way, so the checks below
    // see a page that is still loading.
    ASSERT_TRUE(
        foundation::RunLoop::main().runUntil([&] { return web->estimatedProgress() >= 0.5; }, 20));
    settle(0);
    ASSERT_TRUE(web->isLoading());
    // The bar mirrors the web view's estimated progress, compared as a float because that is the
    // bar's type.
    EXPECT_DOUBLE_EQ(bar->progress(), static_cast<float>(web->estimatedProgress()));
    EXPECT_LT(bar->progress(), 1);
    EXPECT_EQ(store->backgroundScrollView()->alpha(), 0) << "nothing shows before the finish";
    // The web view stays zero high until the page finishes, so no partial document height leaks
    // into the layout.
    EXPECT_EQ(web->frame().height(), 0);
    snapshot(GetParam() == 375 ? "store_loading_375" : "store_loading_414");

    server.release();
    awaitPage(store);
    EXPECT_EQ(bar->progress(), 1);
    // The alpha is read just as the fade starts, so later readings must be larger than it.
    const double midway = store->backgroundScrollView()->alpha();
    // Half the fade duration puts the content strictly between the start value and fully shown.
    settle(QRVStoreDetailsVC::kFadeInDuration / 2);
    EXPECT_GT(store->backgroundScrollView()->alpha(), midway);
    EXPECT_LT(store->backgroundScrollView()->alpha(), 1);
    // Waiting a whole duration more ends the fade, after which the bar is hidden and the web view
    // takes the document's height.
    settle(QRVStoreDetailsVC::kFadeInDuration);
    EXPECT_EQ(store->backgroundScrollView()->alpha(), 1);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_NEAR(web->frame().height(), floatsHeight(), kTolerance);
}

TEST_P(StoreDetailsScreenTest, APageInBeforeTheFirstLayoutTakesItsHeightAtTheScreensWidth) {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
    // Tab 1 is selected by hand so the store can be pushed directly on discoverNav without the
    // fixture's helpers.
    tabs->setSelectedIndex(1);
    settle();
    // A bare controller is pushed and the load is awaited without settling first, so the page may
    // finish before the screen's first layout pass; its height must still match the screen's
    // width.
    auto store = std::make_shared<QRVStoreDetailsVC>();
    discoverNav()->pushViewController(store, true);
    ASSERT_TRUE(
        foundation::RunLoop::main().runUntil([&] { return !store->myWkWeb()->isLoading(); }, 20));
    settle(1);
    EXPECT_NEAR(store->myWkWeb()->frame().height(), floatsHeight(), kTolerance);
    EXPECT_EQ(store->backgroundScrollView()->alpha(), 1);
}

TEST_P(StoreDetailsScreenTest, ItsLayoutFollowsTheDesignAtTheScreensWidth) {
    auto store = openStorePage();
    awaitStorePicture(store);
    const double w = width();
    auto main = store->mainView();
    auto scroll = store->backgroundScrollView();
    const double mainHeight = main->bounds().height();

    EXPECT_TRUE(testsupport::sameFrame(frameIn(store->bottomToolBar(), main),
                                       {0, mainHeight - s(63), w, s(63)}));
    EXPECT_TRUE(testsupport::sameFrame(store->progressView()->frame(), {0, 0, w, s(2)}));
    EXPECT_TRUE(testsupport::sameFrame(scroll->frame(), {0, 0, w, mainHeight - s(63) - s(2)}));

    // The column, in the scroll view's content.
    const double card = s(180 + 130 + 15);
    // The blocks stack with no gaps except where added: the card follows the 180 picture, the 130
    // button row and a 15 gap, and the web view follows the 261 card.
    const double web = card + s(261);
    const double h = floatsHeight();
    // Half a unit separates the web view from the author row, and that row's 70 plus another half
    // unit puts the bottom buttons at user + 70.5.
    const double user = web + h + s(0.5);
    const double four = user + s(70.5);
    // The picture follows the 130 button row and a 15 gap, and the related table follows the 120
    // picture and another 15.
    const double picture = four + s(130 + 15);
    const double table = picture + s(120 + 15);
    struct Block {
        const char* name;
        std::shared_ptr<ui::View> view;
        ui::Rect frame;
    };
    for (const auto& b : {
             Block{"store picture", store->storeImageView(), {0, 0, w, s(180)}},
             Block{"top buttons", store->topFourBtnView(), {0, s(180), w, s(130)}},
             Block{"card", store->storeInfoView(), {0, card, w, s(261)}},
             Block{"web", store->myWkWeb(), {0, web, w, h}},
             Block{"author", store->bottomUserView(), {0, user, w, s(70)}},
             Block{"bottom buttons", store->bottomFourBtnView(), {0, four, w, s(130)}},
             Block{"picture", store->bottomImageView(), {s(15), picture, w - s(30), s(120)}},
             Block{"related", store->bottomTabView(), {0, table, w, s(309)}},
         }) {
        // The frame is converted into the scroll view's space, so nesting inside other views does
        // not affect the comparison.
        EXPECT_TRUE(testsupport::sameFrame(frameIn(b.view, scroll), b.frame)) << b.name;
    }
    // The content runs 2 past the related table's 309-unit height.
    EXPECT_NEAR(scroll->contentSize().height, table + s(309) + s(2), kTolerance);
    // A content width equal to the screen's width leaves nothing to scroll sideways.
    EXPECT_NEAR(scroll->contentSize().width, w, kTolerance) << "scrolls only vertically";

    // The card's children.
    auto cardView = store->storeInfoView();
    // The 70-unit head button is centred: its x is half the width less half its size.
    EXPECT_TRUE(testsupport::sameFrame(store->storeInfoHeadImgBtn()->frame(),
                                       {w / 2 - s(35), s(43), s(70), s(70)}));
    ui::Rect name = store->storeInfoTitleLab()->frame();
    EXPECT_TRUE(testsupport::sameFrame(name, {0, s(131), w, name.height()}));
    // The address label starts 10 below the name, whatever height the name takes from its text.
    EXPECT_NEAR(store->storeInfoAutographLab()->frame().y(), name.maxY() + s(10), kTolerance);
    // The badge's y of 261 - 43 - 24 puts its bottom edge 43 above the card's foot, and its x
    // centres its 61-unit width.
    EXPECT_TRUE(testsupport::sameFrame(store->storeInfoAuthenticationBtn()->frame(),
                                       {w / 2 - s(30.5), s(261 - 43 - 24), s(61), s(24)}));

    // The four buttons share their row equally.
    for (const auto& row : {store->topFourBtnView(), store->bottomFourBtnView()}) {
        ASSERT_EQ(row->btnArr().size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            // Each button gets a quarter of the width; at 375 points button 2 starts at 187.5 and
            // is 93.75 wide.
            EXPECT_TRUE(
                testsupport::sameFrame(row->btnArr()[i]->frame(), {i * w / 4, 0, w / 4, s(130)}));
        }
    }

    // At 70 sp the author header cannot keep both lines at their natural heights: the name
    // keeps its height and the signature under it gives way.
    auto author = store->bottomUserView();
    const double nameHeight = author->titleLab()->intrinsicContentSize().height;
    EXPECT_NEAR(author->titleLab()->frame().height(), nameHeight, kTolerance);
    // The signature gets what is left of the 70 after 22, 5 and 18 and the name's natural height,
    // so it shrinks as the name grows.
    EXPECT_NEAR(author->autographLab()->frame().height(), s(70 - 22 - 5 - 18) - nameHeight,
                kTolerance);
    EXPECT_LT(author->autographLab()->frame().height(),
              author->autographLab()->intrinsicContentSize().height);

    auto rows = store->bottomTabView()->visibleCells();
    // Three related rows must be on screen at once, each 103 high.
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        EXPECT_TRUE(std::dynamic_pointer_cast<QRVDetailsBottomCell>(row));
        EXPECT_NEAR(row->frame().height(), s(103), kTolerance);
    }
    snapshot(GetParam() == 375 ? "store_top_375" : "store_top_414");
    // The screen is scrolled to the author row so the second snapshot shows the lower half of the
    // screen.
    reveal(store, store->bottomUserView());
    snapshot(GetParam() == 375 ? "store_bottom_375" : "store_bottom_414");
}

TEST_P(StoreDetailsScreenTest, TheCardAndTheAuthorRowShowTheirFixedContent) {
    auto store = openStorePage();
    EXPECT_EQ(store->storeInfoTitleLab()->text(), "这是店铺的名称");
    EXPECT_EQ(store->storeInfoTitleLab()->font().pointSize, s(21));
    EXPECT_EQ(store->storeInfoAutographLab()->text(), "这是店铺的地址");
    EXPECT_EQ(store->storeInfoAutographLab()->textColor(), ui::Color::grey(136));
    auto badge = store->storeInfoAuthenticationBtn();
    EXPECT_EQ(badge->currentTitle(), "已认证");
    EXPECT_EQ(badge->currentTitleColor(), ui::Color::white());
    EXPECT_EQ(badge->titleLabel()->textColor(), ui::Color::white());
    EXPECT_NEAR(badge->cornerRadius(), s(12), kTolerance);
    auto author = store->bottomUserView();
    EXPECT_EQ(author->titleLab()->text(), "文章作者的名字");
    EXPECT_EQ(author->autographLab()->text(), "发布时间和阅读量");
    EXPECT_EQ(author->followBtn()->currentTitle(), "关注");
    awaitStorePicture(store);
    EXPECT_EQ(store->storeImageView()->image()->size(), (ui::Size{64, 32}));
    EXPECT_TRUE(store->bottomImageView()->image());
    EXPECT_EQ(store->bottomImageView()->contentMode(), ui::ContentMode::ScaleAspectFill);
}

// What a tap opens: nothing, the reward screen or the order form.
enum class Opens { Nothing, Reward, OrderForm };

// Opens::Nothing always gives false, so callers handle that case by checking that the store stays
// on top.
bool isScreen(Opens opens, const std::shared_ptr<ui::ViewController>& screen) {
    switch (opens) {
    case Opens::Reward:
        return std::dynamic_pointer_cast<QRVArticleGratuityVC>(screen) != nullptr;
    case Opens::OrderForm:
        return std::dynamic_pointer_cast<QRVCommodityOrServiceOrderVC>(screen) != nullptr;
    case Opens::Nothing:
        break;
    }
    return false;
}

TEST_P(StoreDetailsScreenTest, RewardAndRecommendOpenTheirScreensFromEitherRow) {
    auto store = openStorePage();
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ui::View>()> control;
        Opens opens;
    };
    // Each case holds a factory rather than a view, so the control is fetched only when its turn
    // comes, after earlier cases have navigated away and back; store is captured by value so the
    // factories keep it alive.
    auto top = [&](int i) {
        return
            [store, i] { return std::shared_ptr<ui::View>(store->topFourBtnView()->btnArr()[i]); };
    };
    auto bottom = [&](int i) {
        return [store, i] {
            return std::shared_ptr<ui::View>(store->bottomFourBtnView()->btnArr()[i]);
        };
    };
    const std::vector<Case> cases = {
        {"逛逛 top", top(0), Opens::Nothing},
        {"打赏 top", top(1), Opens::Reward},
        {"点赞 top", top(2), Opens::Nothing},
        {"推荐 top", top(3), Opens::OrderForm},
        {"逛逛 bottom", bottom(0), Opens::Nothing},
        {"打赏 bottom", bottom(1), Opens::Reward},
        {"点赞 bottom", bottom(2), Opens::Nothing},
        {"推荐 bottom", bottom(3), Opens::OrderForm},
        {"head image", [store] { return std::shared_ptr<ui::View>(store->storeInfoHeadImgBtn()); },
         Opens::Nothing},
        {"badge",
         [store] { return std::shared_ptr<ui::View>(store->storeInfoAuthenticationBtn()); },
         Opens::Nothing},
        {"follow",
         [store] { return std::shared_ptr<ui::View>(store->bottomUserView()->followBtn()); },
         Opens::Nothing},
        {"related row",
         [store] { return std::shared_ptr<ui::View>(store->bottomTabView()->visibleCells()[1]); },
         Opens::Nothing},
        {"comment",
         [store] { return std::shared_ptr<ui::View>(store->bottomToolBar()->storeCommentBtn()); },
         Opens::Nothing},
        {"phone",
         [store] { return std::shared_ptr<ui::View>(store->bottomToolBar()->storePhoneBtn()); },
         Opens::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto control = c.control();
        // The control is scrolled into view first, and the offset is read afterwards, so any later
        // change can only come from the tap.
        reveal(store, control);
        const double offset = store->backgroundScrollView()->contentOffset().y;
        tap(control);
        auto topScreen = discoverNav()->topViewController();
        if (c.opens != Opens::Nothing) {
            EXPECT_TRUE(isScreen(c.opens, topScreen));
            // Three controllers means the new screen was pushed on top of the store rather than
            // replacing it.
            EXPECT_EQ(discoverNav()->viewControllers().size(), 3u);
            // Its leftClick pops back, which the check after the branch confirms by finding the
            // store on top again.
            std::static_pointer_cast<XQNavController>(topScreen)->leftClick();
            settle();
        } else {
            EXPECT_EQ(topScreen, store);
            // An unchanged offset shows the tap did not scroll the page either.
            EXPECT_EQ(store->backgroundScrollView()->contentOffset().y, offset);
        }
        // Every case must leave the store on top so the next case starts from the same place.
        EXPECT_EQ(discoverNav()->topViewController(), store);
    }
}

TEST_P(StoreDetailsScreenTest, EachTapOpensANewScreen) {
    auto store = openStorePage();
    // Tags 1 and 3 are the reward and recommend buttons, matching the table of the previous test.
    for (const auto& [tag, opens] : {std::pair{1, Opens::Reward}, std::pair{3, Opens::OrderForm}}) {
        std::shared_ptr<ui::ViewController> earlier;
        for (int i = 0; i < 2; ++i) {
            tap(store->topFourBtnView()->btnArr()[tag]);
            auto screen = discoverNav()->topViewController();
            ASSERT_TRUE(isScreen(opens, screen)) << tag;
            // earlier is null on the first round; on the second it holds the first screen, so a
            // reused instance would fail here.
            EXPECT_NE(screen, earlier);
            earlier = screen;
            std::static_pointer_cast<XQNavController>(screen)->leftClick();
            settle();
        }
    }
}

TEST_P(StoreDetailsScreenTest, AFollowedLinkGivesTheWebViewTheNewPagesHeight) {
    server.setReply(
        "/posts/hot/7",
        page(
            R"(<body style="margin:0"><a href="/next" style="display:block;height:40px">下一页</a></body>)"));
    // Answered late, so the tap's turn of the loop ends while the page is still loading.
    auto next = page(kFloats);
    // The 0.3 delay keeps the load running after the tap, so the bar can be seen showing again.
    next.delaySeconds = 0.3;
    server.setReply("/next", next);
    auto store = openStorePage();
    auto web = store->myWkWeb();
    // The first page is just the 40-unit link, so the web view starts 40 high.
    EXPECT_NEAR(web->frame().height(), 40, kTolerance);
    reveal(store, web);
    // Point (20, 20) of the web view lies inside the 40-unit link, converted to window coordinates
    // for the tap.
    tapAt(web->convertPointToView({20, 20}, nullptr));
    EXPECT_FALSE(store->progressView()->isHidden()) << "the bar shows again";
    awaitPage(store);
    settle(1);
    EXPECT_TRUE(store->progressView()->isHidden());
    EXPECT_NEAR(web->frame().height(), floatsHeight(), kTolerance);
    // The author row moves with the new height, staying half a unit below the web view.
    EXPECT_NEAR(frameIn(store->bottomUserView(), store->backgroundScrollView()).y(),
                web->frame().maxY() + s(0.5), kTolerance);
}

// A link at the foot of a long page leads to a short one whose picture comes late.
TEST_P(StoreDetailsScreenTest, AFollowedLinksPageShowsFromItsTopAndGrowsWithItsPicture) {
    server.setReply("/posts/hot/7",
                    page(R"(<body style="margin:0"><div style="height:2000px"></div>)"
                         R"(<a href="/next" style="display:block;height:40px">下一页</a></body>)"));
    server.setReply("/next", page(R"(<body style="margin:0"><p style="margin:0;height:40px">短</p>)"
                                  R"(<img src="/late.jpg" style="display:block"></body>)"));
    Reply picture;
    picture.contentType = "image/jpeg";
    picture.body = testsupport::encode(testsupport::twoColourImage(64, 100), "JPG").toStdString();
    picture.delaySeconds = 0.3;
    picture.headers = {{"Connection", "close"}};
    server.setReply("/late.jpg", picture);
    auto store = openStorePage();
    auto web = store->myWkWeb();
    auto scroll = store->backgroundScrollView();
    // The 2000-unit block plus the 40-unit link gives 2040.
    ASSERT_NEAR(web->frame().height(), 2040, kTolerance);
    const double webTop = web->frame().y();
    // Scrolling 1900 into the web view brings the link, which spans 2000 to 2040, on screen, so
    // the tap at 2020 falls in its middle.
    scroll->setContentOffset({0, webTop + 1900});
    settle(0);
    tapAt(web->convertPointToView({20, 2020}, nullptr));
    awaitPage(store);
    settle(1);
    ASSERT_EQ(web->URL(), server.url("/next"));
    EXPECT_NEAR(web->frame().height(), 40, kTolerance);
    // The short page must be shown from the top of the web view rather than at the old, now too
    // deep, offset.
    EXPECT_NEAR(scroll->contentOffset().y, webTop, kTolerance) << "the new page shows from its top";
    // The offset must also stay within the content, which shrank from 2040 to 40.
    EXPECT_LE(scroll->contentOffset().y, scroll->maximumContentOffset().y);

    // The picture arrives 0.3 later, and the loop waits for the page's own content to grow past
    // its 40-unit text.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return web->scrollView()->contentSize().height > 40; }, 20));
    settle(0);
    // The 40-unit paragraph plus the 100-unit-high picture, drawn as a block, gives 140.
    EXPECT_NEAR(web->frame().height(), 140, kTolerance) << "the late picture is not cut off";
    EXPECT_NEAR(frameIn(store->bottomUserView(), scroll).y(), web->frame().maxY() + s(0.5),
                kTolerance);
}

TEST_P(StoreDetailsScreenTest, AFailedOrEmptyPageStillShowsTheContent) {
    struct Case {
        const char* name;
        std::function<void()> serve;
    };
    const std::vector<Case> cases = {
        {"refused",
         [&] { env.set("QRV_STORE_PAGE_URL", testsupport::FixtureServer::refusingUrl("/")); }},
        {"not http", [&] { env.set("QRV_STORE_PAGE_URL", "file:///etc/hostname"); }},
        {"empty document",
         [&] { server.setReply("/posts/hot/7", page(R"(<body style="margin:0"></body>)")); }},
        {"no body at all", [&] { server.setReply("/posts/hot/7", page("")); }},
        {"server error page",
         [&] {
             Reply error = page("<p>服务器错误</p>");
             error.status = 500;
             server.setReply("/posts/hot/7", error);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The page address and reply are reset before each case so that a previous case's setting
        // does not carry over.
        env.set("QRV_STORE_PAGE_URL", server.url("/posts/hot/7"));
        server.setReply("/posts/hot/7", page(kFloats));
        c.serve();
        auto store = openStorePage();
        EXPECT_EQ(store->backgroundScrollView()->alpha(), 1);
        EXPECT_TRUE(store->progressView()->isHidden());
        // The web view is as high as what the page shows: nothing, or the server's own page.
        const double shown = store->myWkWeb()->scrollView()->contentSize().height;
        // For an empty page both heights are zero; for the error page they are the height of the
        // server's own text.
        EXPECT_NEAR(store->myWkWeb()->frame().height(), shown, kTolerance);
        EXPECT_NEAR(frameIn(store->bottomUserView(), store->backgroundScrollView()).y(),
                    s(180 + 130 + 15 + 261 + 0.5) + shown, kTolerance);
        // The store is popped so the next case opens a fresh one.
        store->leftClick();
        settle();
    }
}

TEST_P(StoreDetailsScreenTest, APageLeftWhileLoadingIsReleasedAndHearsNothing) {
    Reply slow = page(kFloats);
    slow.delaySeconds = 0.3;
    server.setReply("/posts/hot/7", slow);
    // Weak pointers let the test see whether the screen and its web view are freed without keeping
    // them alive.
    std::weak_ptr<QRVStoreDetailsVC> gone;
    std::weak_ptr<web::WebView> web;
    {
        auto store = pushStorePage();
        gone = store;
        web = store->myWkWeb();
        store->leftClick();
        // Leaving the block drops the last strong reference held by the test, so both objects can
        // be freed.
        settle();
    }
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(web.expired());
    // The answer comes to nobody.
    foundation::RunLoop::main().runUntil([&] { return server.requests().size() >= 2; }, 2);
    settle(1);
    // Only the root controller remains: the late answer pushed nothing and brought the page back
    // in no way.
    EXPECT_EQ(discoverNav()->viewControllers().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Widths, StoreDetailsScreenTest, ::testing::Values(375.0, 414.0));

} // namespace
