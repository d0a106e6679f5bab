/*
 * Launches the app on three phone sizes at scales 1, 2 and 3, opens a list of screens, alerts and
 * menus one at a time, and walks the window's view tree to check its labels. Each case relaunches
 * through TearDown and SetUp and sets the screen size and scale before launch, so the first layout
 * already uses them. It then runs its own opening steps. Helpers select tabs, push screens onto
 * the Mine tab's navigation stack, or open the Publish menu and push onto it. A label is checked
 * only when it is shown, has its own content and its bounds hold the size it asks for at its
 * width, and such a label must lay out with no truncated last line.
 */
#include "account/MineController.h"
#include "account/QRVAccountLoginVC.h"
#include "account/QRVBlackListVC.h"
#include "account/QRVCollectionVC.h"
#include "account/QRVFootprintVC.h"
#include "account/QRVForgetPwdVC.h"
#include "account/QRVLoginVC.h"
#include "account/QRVMyFriendsVC.h"
#include "account/QRVMyHomepageVC.h"
#include "account/QRVMyReleaseVC.h"
#include "account/QRVMySelfSayVC.h"
#include "account/QRVReceInfoVC.h"
#include "account/QRVRegistVC.h"
#include "account/QRVSetUpForMoreVC.h"
#include "account/QRVSetUpForOneVC.h"
#include "account/QRVSetUpUserInfoVC.h"
#include "account/QRVSetUpVC.h"
#include "account/QRVStoreAuthenticationVC.h"
#include "account/QRVSystemSettingVC.h"
#include "app/QRVTabBarController.h"
#include "commerce/QRVArticleGratuityVC.h"
#include "commerce/QRVBusinessVC.h"
#include "commerce/QRVCommodityOrServiceOrderVC.h"
#include "commerce/QRVOrdersDeatilsVC.h"
#include "commerce/QRVRecommendOrderVC.h"
#include "commerce/QRVStoreDetailsVC.h"
#include "commerce/QRVWalletVC.h"
#include "commerce/QRVWithdrawalsVC.h"
#include "feed/QRVArticleDetailsVC.h"
#include "feed/QRVSayDetailsVC.h"
#include "feed/QRVSearchVC.h"
#include "feed/QRVTestSayVC.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Screen.h"
#include "publish/QRVReleaseEssentialInforVC.h"
#include "publish/QRVReleasePublickContentVC.h"
#include "publish/QRVTestVC.h"
#include "publish/ReleaseController.h"
#include "shell/LocationInfo.h"
#include "shell/QRVWebController.h"
#include "shell/UserManager.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScreenChecks.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A phone's screen, in points.
struct Phone {
    // Width and height in points; the test sets the main screen to this size before each launch.
    ui::Size screen;
    // Lets googletest print the parameter as width x height, for example 375 x 667, in failure
    // messages.
    friend void PrintTo(const Phone& phone, std::ostream* out) {
        *out << phone.screen.width << " x " << phone.screen.height;
    }
};

// The application as it launches on a phone, at a number of pixels a point.
class FittingLabelsTest : public testsupport::AppFixture,
                          public ::testing::WithParamInterface<std::tuple<Phone, double>> {
protected:
    // Puts the main screen's scale back to 2 after the fixture tears down, so a scale of 1 or 3
    // set for one parameter does not carry into the next test.
    void TearDown() override {
        AppFixture::TearDown();
        ui::Screen::main().setScale(2);
    }
    void relaunch() {
        // Tearing down and setting up again gives each case a freshly built fixture; the size and
        // scale are set before launch so the first layout uses them.
        TearDown();
        SetUp();
        ui::Screen::main().setSize(std::get<0>(GetParam()).screen);
        ui::Screen::main().setScale(std::get<1>(GetParam()));
        launch();
    }

    // Null when the window's root is not a QRVTabBarController.
    std::shared_ptr<QRVTabBarController> tabs() const {
        return std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController());
    }
    void select(std::size_t tab) {
        // settle lets the tab switch finish before any view is inspected.
        tabs()->setSelectedIndex(tab);
        settle();
    }
    // Pushes a screen on the Mine tab, as its rows and buttons do.
    template <class Screen> std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        // Tab 4 is the Mine tab; the screen is pushed with animation onto that tab's navigation
        // controller, and settle lets the push finish.
        select(4);
        testsupport::tabNavigation(*window(), 4)->pushViewController(screen, true);
        settle();
        return screen;
    }
    template <class Screen> std::shared_ptr<Screen> push() {
        return push(std::make_shared<Screen>());
    }
    // The Publish menu, presented by its tab.
    std::shared_ptr<ReleaseController> openMenu() {
        // Button 2 of the tab bar opens the menu; the returned pointer is null when what the tab
        // bar controller presents is not a ReleaseController.
        tap(tabs()->tabBar()->buttons().at(2));
        return std::dynamic_pointer_cast<ReleaseController>(tabs()->presentedViewController());
    }
    // The menu's buttons are found by tag; the cases use tags 111 to 116, one per publish screen.
    void openPublishScreen(int tag) { tap(openMenu()->myViews()->viewWithTag(tag)); }
    void pushOnMenu(std::shared_ptr<ui::ViewController> screen) {
        // Pushes onto the presented menu itself rather than onto a tab's stack.
        openMenu()->pushViewController(std::move(screen), true);
        settle();
    }
    // Fills the shared user store with a phone number, password, nickname, address and birthday,
    // and marks the app as launched before, so screens that read the user see an account.
    static void logIn() {
        auto store = UserManager::share();
        store->setCellPhone("13912345678");
        store->setUserPwds("pw");
        store->setUserNickName("林小岚");
        store->setUserAddress("滨江路 8 号");
        store->setUserBirthDay("1990-01-01");
        store->setNotFirstLaunch(true);
    }

    // Every shown label with room for its text, at least the size that fits it, shows all of it.
    void expectWholeTexts(const std::shared_ptr<ui::View>& view) {
        // Only labels that are visible and have their own content are checked; every other view is
        // just descended into.
        if (auto label = std::dynamic_pointer_cast<ui::Label>(view);
            label && label->hasOwnContent() && testsupport::isVisible(*label)) {
            const ui::Size room = label->bounds().size;
            // The fitting size is asked for at the label's current width, so the check below turns
            // on whether the label's height and width hold that size.
            const ui::Size fitting = label->sizeThatFits({room.width, 0});
            // The 1e-9 slack stops rounding from skipping a label: with room 100 x 20 and a
            // fitting height of 20.0000000001, 20 >= 19.9999999991 holds, so the label is checked.
            // Labels smaller than their fitting size are not checked.
            if (room.width >= fitting.width - 1e-9 && room.height >= fitting.height - 1e-9) {
                const ui::TextLayout shown = label->textLayout();
                // An empty layout fails as well as one whose last line is truncated; the message
                // gives the text and the label's room.
                EXPECT_TRUE(!shown.lines.empty() && !shown.lines.back().truncated)
                    << '"' << label->text() << "\" in " << room.width << " x " << room.height;
            }
        }
        // Recurses depth first over the whole tree below the view passed in, here the window.
        for (const auto& child : view->subviews()) {
            expectWholeTexts(child);
        }
    }
};

TEST_P(FittingLabelsTest, NoLabelWithRoomForItsTextIsElided) {
    struct Shown {
        const char* name;
        std::function<void()> open;
    };
    // Each entry pairs a name for the trace with the steps that bring one screen, alert or menu up
    // after a fresh launch; the lambdas reach the fixture through the by-reference capture.
    const std::vector<Shown> screens = {
        {"Home", [&] { select(0); }},
        {"Discover", [&] { select(1); }},
        {"Friends", [&] { select(3); }},
        {"Mine", [&] { select(4); }},
        {"Mine, logged in",
         [&] {
             // Logging in before selecting the tab makes the Mine tab lay out with the stored
             // user's details.
             logIn();
             select(4);
         }},
        {"push alert",
         [&] {
             // A payload whose alert is a plain string; the completion lambda ignores its result.
             appDelegate()->didReceiveRemoteNotification({{"aps", {{"alert", "新消息"}}}},
                                                         [](int) {});
             settle();
         }},
        {"push alert with a title",
         [&] {
             // Here the alert is a dictionary with a title and a body.
             appDelegate()->didReceiveRemoteNotification(
                 {{"aps", {{"alert", {{"title", "标题"}, {"body", "正文"}}}}}}, [](int) {});
             settle();
         }},
        {"location off alert",
         [&] {
             // Starting location on a fresh LocationInfo is how this case brings up its alert.
             std::make_shared<LocationInfo>()->StartLocation();
             settle();
         }},
        {"location permission alert",
         [&] {
             std::make_shared<LocationInfo>()->myNotifications()->show();
             settle();
         }},
        {"Publish menu", [&] { openMenu(); }},
        {"publish recommendation", [&] { openPublishScreen(111); }},
        {"publish discovery", [&] { openPublishScreen(112); }},
        {"publish store", [&] { openPublishScreen(113); }},
        {"publish commodity", [&] { openPublishScreen(114); }},
        {"publish service", [&] { openPublishScreen(115); }},
        {"publish say", [&] { openPublishScreen(116); }},
        {"publish essentials", [&] { pushOnMenu(std::make_shared<QRVReleaseEssentialInforVC>()); }},
        {"publish content", [&] { pushOnMenu(std::make_shared<QRVReleasePublickContentVC>()); }},
        {"login", [&] { push<QRVLoginVC>(); }},
        {"register", [&] { push<QRVRegistVC>(); }},
        {"forgotten password", [&] { push<QRVForgetPwdVC>(); }},
        {"settings", [&] { push<QRVSetUpVC>(); }},
        {"account",
         [&] {
             logIn();
             push<QRVAccountLoginVC>();
         }},
        {"sign-out alert",
         [&] {
             logIn();
             // Tapping the account screen's sign-out button brings up the sign-out alert.
             tap(push<QRVAccountLoginVC>()->accountOutBtn());
         }},
        {"system settings", [&] { push<QRVSystemSettingVC>(); }},
        {"push settings prompt", [&] { tap(push<QRVSystemSettingVC>()->pushBtn()->mySwitch()); }},
        {"user info",
         [&] {
             logIn();
             push<QRVSetUpUserInfoVC>();
         }},
        {"shipping info", [&] { push<QRVReceInfoVC>(); }},
        {"one-line editor", [&] { push<QRVSetUpForOneVC>(); }},
        {"text editor", [&] { push<QRVSetUpForMoreVC>(); }},
        {"blacklist", [&] { push<QRVBlackListVC>(); }},
        {"collection", [&] { push<QRVCollectionVC>(); }},
        {"footprints", [&] { push<QRVFootprintVC>(); }},
        {"my friends", [&] { push<QRVMyFriendsVC>(); }},
        {"my releases", [&] { push<QRVMyReleaseVC>(); }},
        {"my homepage", [&] { push<QRVMyHomepageVC>(); }},
        {"my says", [&] { push<QRVMySelfSayVC>(); }},
        {"store authentication", [&] { push<QRVStoreAuthenticationVC>(); }},
        {"wallet", [&] { push<QRVWalletVC>(); }},
        {"withdrawal", [&] { push<QRVWithdrawalsVC>(); }},
        {"gratuity", [&] { push<QRVArticleGratuityVC>(); }},
        {"businesses", [&] { push<QRVBusinessVC>(); }},
        {"order", [&] { push<QRVCommodityOrServiceOrderVC>(); }},
        {"order details", [&] { push<QRVOrdersDeatilsVC>(); }},
        {"recommendation order", [&] { push<QRVRecommendOrderVC>(); }},
        {"store details", [&] { push<QRVStoreDetailsVC>(); }},
        {"article", [&] { push<QRVArticleDetailsVC>(); }},
        {"say details", [&] { push<QRVSayDetailsVC>(); }},
        {"search", [&] { push<QRVSearchVC>(); }},
        {"say list", [&] { push<QRVTestSayVC>(); }},
        {"test", [&] { push<QRVTestVC>(); }},
        {"web page", [&] { push<QRVWebController>(); }},
    };
    // Each case relaunches first, so it is checked on a window built by its own launch.
    for (const Shown& shown : screens) {
        // Puts the case's name on every failure raised inside this iteration.
        SCOPED_TRACE(shown.name);
        relaunch();
        shown.open();
        expectWholeTexts(window());
    }
}

// Nine instances: 320 x 568, 375 x 667 and 414 x 736, each at scales 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Phones, FittingLabelsTest,
    ::testing::Combine(::testing::Values(Phone{{320, 568}}, Phone{{375, 667}}, Phone{{414, 736}}),
                       ::testing::Values(1.0, 2.0, 3.0)),
    [](const ::testing::TestParamInfo<std::tuple<Phone, double>>& info) {
        // Names each instance from its width and scale: 414 at 3.0 becomes 414_at_3x. The scales
        // are whole numbers, so the int cast loses nothing.
        return std::to_string(static_cast<int>(std::get<0>(info.param).screen.width)) + "_at_" +
               std::to_string(static_cast<int>(std::get<1>(info.param))) + "x";
    });

} // namespace
