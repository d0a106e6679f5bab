/*
 * Tests the Mine tab of the launched app through the fixture. The tests cover which of the two
 * header looks the stored head picture and nickname produce, where each button leads, header icon
 * contrast, double taps, phone and WeChat login, head picture loading, and layout at two widths
 * with and without WeChat. Each test drives the UI by tapping and then settling the run loop, and
 * sets fixture server replies before the action that sends the request. UserManager values carry
 * over between cases in one test, so every case sets both fields and then makes the Mine screen
 * appear again, because the look is only read on appearance.
 */
#include "account/QRVCollectionVC.h"
#include "account/QRVFootprintVC.h"
#include "account/QRVLoginVC.h"
#include "account/QRVMyFriendsVC.h"
#include "account/QRVMyHomepageVC.h"
#include "account/QRVMyReleaseVC.h"
#include "account/QRVMySelfSayVC.h"
#include "account/QRVSetUpVC.h"
#include "commerce/QRVBusinessVC.h"
#include "commerce/QRVWalletVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kits/SocialKit.h"
#include "platform/kits/WeChatKit.h"
#include "platform/ui/views/Image.h"
#include "shell/AppConfig.h"
#include "shell/UserManager.h"
#include "tests/account/MineTabFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/PictureFiles.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using accounttest::answer;
using accounttest::json;
using accounttest::MineTabFixture;
using testsupport::isVisible;

// True only when the view is attached to a window and isVisible holds, so a detached view counts
// as not shown even if its own flags say visible.
bool shows(const std::shared_ptr<ui::View>& view) {
    return view->window() && isVisible(*view);
}

// A fixture server reply carrying a 40x40 PNG; a non-zero delay holds the reply back by that many
// seconds so a picture can still be on its way while a test changes the store.
testsupport::FixtureServer::Reply picture(double delay = 0) {
    auto bytes = testsupport::encode(testsupport::twoColourImage(40, 40), "PNG");
    return {.contentType = "image/png",
            .body = std::string(bytes.constData(), bytes.size()),
            .delaySeconds = delay,
            .headers = {{"Connection", "close"}}};
}

class MineTabTest : public MineTabFixture {
protected:
    // Reports WeChat as installed, so the WeChat login button is in the header for every test of
    // this class.
    bool wechatInstalled() const override { return true; }

    // Returns which header is shown, and fails the test if both or neither of the two headers are
    // showing.
    bool loggedInLook() {
        auto screen = mine();
        const bool in = shows(screen->logged_In_View());
        EXPECT_NE(in, shows(screen->loginBtnsView())) << "exactly one of the two looks";
        return in;
    }
};

// The expected results pin the rule to characters, not bytes: "a.png" (5) fails while "ab.png" (6)
// passes, and "头像.pn" fails despite being 9 bytes in UTF-8, while "头像.png" (6 characters) passes;
// a missing or empty nickname fails whatever the address.
TEST_F(MineTabTest, TheLoggedInRuleReadsTheStoreOnEveryAppearance) {
    struct Case {
        std::string name;
        UserManager::Text headPic;
        UserManager::Text nickName;
        bool loggedIn;
    };
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, std::nullopt, false},
        {"a 5-character address", "a.png", "张三", false},
        {"a 6-character address", "ab.png", "张三", true},
        {"an address without a nickname", "http://img.example.com/a.png", std::nullopt, false},
        {"an empty nickname", "http://img.example.com/a.png", "", false},
        {"5 characters in 9 bytes", "头像.pn", "张三", false},
        {"6 characters with CJK", "头像.png", "张三", true},
        {"no address", std::nullopt, "张三", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The static rule is checked first, with absent values passed as empty strings, so a
        // failing case shows whether the rule or the screen's reading of the store differs.
        EXPECT_EQ(MineController::isLoggedIn(c.headPic.value_or(""), c.nickName.value_or("")),
                  c.loggedIn);
        // Both fields are set in every case, including to nullopt, so each case starts from its
        // own pair and not the previous case's.
        UserManager::share()->setUserHeadPic(c.headPic);
        UserManager::share()->setUserNickName(c.nickName);
        // Pushing a screen and popping back is what makes the Mine root appear again; the bar
        // checks confirm that pushed screens show the navigation bar while the Mine root hides it.
        mineNav()->pushViewController(std::make_shared<QRVSetUpVC>(), true);
        settle();
        EXPECT_FALSE(mineNav()->isNavigationBarHidden()) << "pushed screens have their bar";
        backToMine();
        EXPECT_TRUE(mineNav()->isNavigationBarHidden());
        EXPECT_EQ(loggedInLook(), c.loggedIn);
        // Every logged-out case must show the default login picture on the head button.
        if (!c.loggedIn) {
            EXPECT_EQ(mine()->headImageBtn()->backgroundImageForState(ui::ControlStateNormal),
                      ui::Image::named("tab_login_default"));
        }
    }
}

// Each button is tapped in the logged-out look and then in the logged-in look. The test checks the
// screen pushed exactly one level deep, which social platform is asked, whether a WeChat auth
// request starts, and that the server sees no request.
TEST_F(MineTabTest, EachButtonOpensItsScreenOrDoesNothing) {
    using Opens = std::function<bool(const std::shared_ptr<ui::ViewController>&)>;
    // Both order rows open a QRVBusinessVC; only its title tells the sold list from the bought
    // list.
    auto orders = [](const char* title) -> Opens {
        return [title](const std::shared_ptr<ui::ViewController>& top) {
            auto list = std::dynamic_pointer_cast<QRVBusinessVC>(top);
            return list && list->titleStr() == title;
        };
    };
    // The null pointer argument only carries the type T; the returned predicate holds when the top
    // controller is a T.
    auto is = []<class T>(T*) -> Opens {
        return [](const std::shared_ptr<ui::ViewController>& top) {
            return std::dynamic_pointer_cast<T>(top) != nullptr;
        };
    };
    struct Route {
        int tag;
        std::function<std::shared_ptr<ui::Button>(MineController&)> button;
        Opens opens; // empty: the Mine tab stays on top
        // The one platform the SocialKit provider must be asked for on this tap; nullopt means it
        // must not be asked.
        std::optional<kits::SocialKit::Platform> asksKit;
        // Whether the tap must change the state of the pending WeChat auth request.
        bool asksWechat = false;
    };
    using Kit = kits::SocialKit::Platform;
    const std::vector<Route> loggedOut = {
        {101, &MineController::meBtn, is((QRVSetUpVC*)nullptr)},
        {102, &MineController::qqLoginBtn, {}, Kit::QQ},
        {103, &MineController::wechatLoginBtn, {}, std::nullopt, true},
        {104, &MineController::toLoginBtn, is((QRVLoginVC*)nullptr)},
        {107, &MineController::walletBtn, is((QRVWalletVC*)nullptr)},
        {108, &MineController::sellOutBtn, orders("我卖出的")},
        {109, &MineController::buyBtn, orders("我买到的")},
        {110, &MineController::releaseBtn, is((QRVMyReleaseVC*)nullptr)},
        {111, &MineController::sayBtn, is((QRVMySelfSayVC*)nullptr)},
        {112, &MineController::friendBtn, is((QRVMyFriendsVC*)nullptr)},
        {113, &MineController::footprintBtn, is((QRVFootprintVC*)nullptr)},
        {114, &MineController::collectionBtn, is((QRVCollectionVC*)nullptr)},
        {115, &MineController::messageBtn, {}},
        {116, &MineController::weiboLoginBtn, {}, Kit::Sina},
    };
    // Rows 110 and 111 appear in both lists so they are checked in each look; the head button
    // leaves the Mine screen on top.
    const std::vector<Route> loggedIn = {
        {105, &MineController::headImageBtn, {}},
        {106, &MineController::myMainViewBtn, is((QRVMyHomepageVC*)nullptr)},
        {110, &MineController::releaseBtn, is((QRVMyReleaseVC*)nullptr)},
        {111, &MineController::sayBtn, is((QRVMySelfSayVC*)nullptr)},
    };

    std::vector<Kit> asked;
    // Records each platform asked and fails at once with the not-installed error, so social
    // buttons finish without pushing a screen or reaching the server.
    kits::SocialKit::shared().setUserInfoProviderForTesting(
        [&](Kit platform, const kits::SocialKit::UserInfoCompletion& completion) {
            asked.push_back(platform);
            completion(std::nullopt, kits::SocialKit::Error{2008, "not installed"});
        });
    auto run = [&](const std::vector<Route>& routes) {
        for (const auto& route : routes) {
            SCOPED_TRACE(route.tag);
            auto button = route.button(*mine());
            EXPECT_EQ(button->tag(), route.tag);
            asked.clear();
            // The pending request's state, or empty when there is none; comparing it before and
            // after the tap shows whether that tap started a new WeChat request.
            auto wechatState = [] {
                const auto& pending = kits::WeChatKit::shared().pendingAuthRequest();
                return pending ? pending->state : "";
            };
            const std::string stateBefore = wechatState();
            tap(button);
            auto top = mineNav()->topViewController();
            if (route.opens) {
                EXPECT_TRUE(route.opens(top));
                // Two controllers means the Mine root plus exactly one pushed screen.
                EXPECT_EQ(mineNav()->viewControllers().size(), 2u);
            } else {
                EXPECT_EQ(top, mine());
            }
            EXPECT_EQ(asked, route.asksKit ? std::vector<Kit>{*route.asksKit} : std::vector<Kit>{});
            EXPECT_EQ(wechatState() != stateBefore, route.asksWechat);
            backToMine();
        }
    };
    run(loggedOut);
    // A nickname plus an address of at least 6 characters gives the logged-in look; the address
    // does not start with http, so no picture is fetched, which keeps the server request list
    // empty at the end.
    UserManager::share()->setUserNickName("张三");
    UserManager::share()->setUserHeadPic("nothttp://a.png");
    // The look is read on appearance, so storing the values alone would leave the logged-out
    // header showing.
    reappear();
    ASSERT_TRUE(loggedInLook());
    run(loggedIn);
    EXPECT_TRUE(server.requests().empty());
}

// The gear and the login buttons stand out from the accent of the header they sit on.
TEST_F(MineTabTest, TheHeaderIconsStandOutFromTheHeader) {
    using Getter = std::function<std::shared_ptr<ui::View>(MineController&)>;
    const std::pair<const char*, Getter> icons[] = {
        {"gear", &MineController::meBtn},
        {"QQ", &MineController::qqLoginBtn},
        {"WeChat", &MineController::wechatLoginBtn},
        {"login", &MineController::toLoginBtn},
        {"Weibo", &MineController::weiboLoginBtn},
    };
    for (const auto& [name, icon] : icons) {
        SCOPED_TRACE(name);
        auto view = icon(*mine());
        ASSERT_TRUE(shows(view));
        // Contrast is measured between the icon and what the window renders around it; at least
        // 3.0 is required.
        EXPECT_GE(testsupport::viewContrast(*window(), *view), 3.0);
    }
}

// Two quick taps on a row or the gear open one screen, however close together they come.
TEST_F(MineTabTest, TwoQuickTapsOpenOneScreen) {
    using Getter = std::function<std::shared_ptr<ui::View>(MineController&)>;
    struct Case {
        const char* name;
        Getter button;
        // Seconds the run loop runs between the first and second tap.
        double gap;
    };
    const Getter wallet = &MineController::walletBtn;
    const Getter gear = &MineController::meBtn;
    const Case cases[] = {{"wallet row", wallet, 0.02}, {"wallet row", wallet, 0.05},
                          {"wallet row", wallet, 0.1},  {"gear", gear, 0.02},
                          {"gear", gear, 0.05},         {"gear", gear, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.gap));
        auto button = c.button(*mine());
        // A null ancestor gives the coordinates the window's sendTouch takes; the touch goes to
        // the button's centre.
        const ui::Rect f = frameIn(button, nullptr);
        const ui::Point p{f.midX(), f.midY()};
        for (int taps = 0; taps < 2; ++taps) {
            // Began and Ended share one timestamp, making a tap with no hold; the gap then lets
            // the first push be under way when the second tap lands.
            const double now = foundation::RunLoop::main().now();
            window()->sendTouch(p, ui::TouchPhase::Began, now);
            window()->sendTouch(p, ui::TouchPhase::Ended, now);
            settle(c.gap);
        }
        settle();
        // A second pushed screen would make three controllers.
        EXPECT_EQ(mineNav()->viewControllers().size(), 2u);
        backToMine();
    }
}

// A person logs in by phone from the Mine tab: the login screen comes back to the tab, which
// keeps its login buttons, since a phone login stores no nickname or head picture.
TEST_F(MineTabTest, APhoneLoginReturnsToTheMineTab) {
    // The reply is in place before the login button is tapped, so the one login request gets the
    // success code.
    server.setReply("/LoginInq", answer({{"code", "0000"}, {"data", "ok"}}));
    tap(mine()->toLoginBtn());
    auto login = std::dynamic_pointer_cast<QRVLoginVC>(mineNav()->topViewController());
    ASSERT_TRUE(login);
    for (const auto& [field, text] :
         {std::pair{login->phoneNum(), "13912345678"}, {login->pwdNum()->textField(), "pw"}}) {
        // Tapping focuses the field before text is inserted into it.
        tap(field);
        field->insertText(text);
    }
    tap(login->loginBtn());
    awaitRequests(1);
    settle();
    EXPECT_EQ(requestPaths(), std::vector<std::string>{"/LoginInq"});
    EXPECT_EQ(mineNav()->topViewController(), mine());
    EXPECT_TRUE(mineNav()->isNavigationBarHidden());
    // The phone number is stored, but no nickname or head picture is, so the rule still gives the
    // logged-out look.
    EXPECT_EQ(UserManager::share()->cellPhone(), "13912345678");
    EXPECT_FALSE(loggedInLook());
}

// WeChat login started on the Mine tab: WeChat hands back its returning URL, the profile and
// the login go through, and the tab shows the head picture at once.
TEST_F(MineTabTest, AWechatLoginShowsTheHeadPicture) {
    // The head picture address points at the fixture server, so the picture named in the WeChat
    // profile is fetched from the served PNG.
    const std::string head = server.url("/head.png");
    server.setReply("/sns/oauth2/access_token",
                    answer({{"access_token", "T0K"}, {"openid", "OID"}, {"expires_in", 7200}}));
    server.setReply(
        "/sns/userinfo",
        answer({{"openid", "OID"}, {"nickname", "微信用户"}, {"sex", 2}, {"headimgurl", head}}));
    server.setReply("/ThreeLoginInq", answer({{"code", "0000"}}));
    server.setReply("/head.png", picture());

    tap(mine()->wechatLoginBtn());
    // The returning URL must carry this request's state to be accepted as its answer.
    const auto& pending = kits::WeChatKit::shared().pendingAuthRequest();
    ASSERT_TRUE(pending);
    // Stands in for WeChat handing control back: the app delegate receives the app-id URL with a
    // code and the matching state.
    appDelegate()->openURLWithOptions(AppConfig::shared().wechatAppId() +
                                          "://oauth?code=C0DE&state=" + pending->state,
                                      json::object());
    awaitRequests(3);
    EXPECT_EQ(UserManager::share()->userNickName(), "微信用户");
    EXPECT_TRUE(loggedInLook()) << "switched without a new appearance";
    auto button = mine()->headImageBtn();
    // The picture loads after the three requests, so the run loop runs until the button has a
    // background image, with 20 passed as the limit; the 40x40 size shows it is the served PNG.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return button->backgroundImageForState(ui::ControlStateNormal) != nullptr; }, 20));
    EXPECT_EQ(button->backgroundImageForState(ui::ControlStateNormal)->size(), (ui::Size{40, 40}));
    settle();
    snapshot("mine_logged_in");
}

// The old picture is held back 0.3 s, and the stored address changes before it arrives; the late
// picture must not be applied, because it is no longer the stored address. new.png has no reply,
// so nothing may appear.
TEST_F(MineTabTest, AHeadPictureIsShownOnlyForTheStoredAddress) {
    server.setReply("/old.png", picture(0.3));
    UserManager::share()->setUserNickName("张三");
    UserManager::share()->setUserHeadPic(server.url("/old.png"));
    reappear();
    ASSERT_TRUE(loggedInLook());
    auto button = mine()->headImageBtn();
    EXPECT_EQ(button->backgroundImageForState(ui::ControlStateNormal), nullptr)
        << "the accent colour while the picture comes";
    UserManager::share()->setUserHeadPic(server.url("/new.png"));
    // Waits until the old picture's request has reached the server before checking the button.
    ASSERT_TRUE(
        foundation::RunLoop::main().runUntil([&] { return !server.requests().empty(); }, 20));
    // A predicate that never holds makes the loop run the full 1 second, past the 0.3 s delay, so
    // the late reply has had time to land.
    foundation::RunLoop::main().runUntil([] { return false; }, 1);
    EXPECT_EQ(button->backgroundImageForState(ui::ControlStateNormal), nullptr);

    // The address still has at least 6 characters and the nickname is kept, so the look stays
    // logged in, but the picture must not be loaded.
    UserManager::share()->setUserHeadPic("ftp://example.com/a.png");
    reappear();
    EXPECT_TRUE(loggedInLook());
    EXPECT_EQ(button->backgroundImageForState(ui::ControlStateNormal), nullptr)
        << "only http and https addresses are loaded";
}

// Screen size and whether WeChat is installed, passed to the fixture through the overrides below.
struct GeometryCase {
    ui::Size screen;
    bool wechat;
};

class MineTabGeometryTest : public MineTabFixture,
                            public ::testing::WithParamInterface<GeometryCase> {
protected:
    bool wechatInstalled() const override { return GetParam().wechat; }
    ui::Size screenSize() const override { return GetParam().screen; }
};

TEST_P(MineTabGeometryTest, ThePageAtTheDesignsLengths) {
    const double w = GetParam().screen.width;
    // Design lengths are for a 375-wide screen and scale by k; at 414 wide k is 1.104, so the gear
    // sits at x = 414 − 40 × 1.104 = 369.84, y = 33.12, with size 26.496.
    const double k = w / 375;
    auto screen = mine();
    auto page = screen->myScView();
    auto at = [&](const std::shared_ptr<ui::View>& view) { return frameIn(view, page); };
    auto expect = [&](const std::shared_ptr<ui::View>& view, ui::Rect rect) {
        ui::Rect got = at(view);
        EXPECT_NEAR(got.minX(), rect.minX(), 1e-6) << view->className();
        EXPECT_NEAR(got.minY(), rect.minY(), 1e-6) << view->className();
        EXPECT_NEAR(got.width(), rect.width(), 1e-6) << view->className();
        EXPECT_NEAR(got.height(), rect.height(), 1e-6) << view->className();
    };
    // The page fills the whole screen, including the area behind the tab bar.
    EXPECT_EQ(frameIn(page, nullptr), (ui::Rect{{0, 0}, GetParam().screen}))
        << "the page runs under the tab bar";
    expect(screen->meBtn(), {w - 16 * k - 24 * k, 30 * k, 24 * k, 24 * k});

    std::vector<std::shared_ptr<ui::Button>> row;
    std::vector<double> lefts;
    // Buttons step 93 design points apart and the row is centred: 19 + 3 × 93 + 58 = 356 leaves 19
    // on the right. Without WeChat, 65.5 + 2 × 93 + 58 = 309.5 leaves 65.5, and the WeChat button
    // is detached.
    if (GetParam().wechat) {
        row = {screen->wechatLoginBtn(), screen->qqLoginBtn(), screen->weiboLoginBtn(),
               screen->toLoginBtn()};
        lefts = {19, 112, 205, 298};
    } else {
        EXPECT_FALSE(screen->wechatLoginBtn()->superview());
        row = {screen->weiboLoginBtn(), screen->qqLoginBtn(), screen->toLoginBtn()};
        lefts = {65.5, 158.5, 251.5};
    }
    // The login strip may hold only the buttons in the row, no others.
    EXPECT_EQ(screen->loginBtnsView()->subviews().size(), row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        expect(row[i], {lefts[i] * k, 89 * k, 58 * k, 58 * k});
    }
    expect(screen->headImageBtn(), {w / 2 - 29 * k, 64 * k, 58 * k, 58 * k});
    expect(screen->myMainViewBtn(), {w / 2 - 45 * k, 141 * k, 90 * k, 25 * k});
    // Nine cells in a 3x3 grid: each column is a full-width third, unscaled, and row i/3 starts at
    // (208 + 104 × row) × k; at 414 wide, i = 4 gives x = 138, y = 344.448.
    const std::vector<std::shared_ptr<QRVMineSmartBtn>> grid = {
        screen->walletBtn(),    screen->sellOutBtn(),    screen->buyBtn(),
        screen->releaseBtn(),   screen->sayBtn(),        screen->friendBtn(),
        screen->footprintBtn(), screen->collectionBtn(), screen->messageBtn()};
    for (std::size_t i = 0; i < grid.size(); ++i) {
        expect(grid[i],
               {static_cast<double>(i % 3) * w / 3, (208 + 104 * (i / 3)) * k, w / 3, 104 * k});
    }
    // The strip starts right after the grid's three rows (208 + 3 × 104 = 520); the content height
    // of 595 is 40 design points past the strip's bottom at 555.
    expect(screen->btnsBottomView(), {0, 520 * k, w, 35 * k});
    EXPECT_NEAR(page->contentSize().height, 595 * k, 1e-6);
    // Snapshots are taken at the 375 width only.
    if (w == 375) {
        snapshot(GetParam().wechat ? "mine_logged_out_wechat" : "mine_logged_out");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MineTabGeometryTest,
                         ::testing::Values(GeometryCase{{375, 667}, true},
                                           GeometryCase{{375, 667}, false},
                                           GeometryCase{{414, 736}, true},
                                           GeometryCase{{414, 736}, false}));

} // namespace
