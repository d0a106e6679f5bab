/*
 * Each test opens a screen over the tab bar controller by tapping, as a user would: the publish
 * menu, its publish screens, a photo picker, an alert or an alert card. It then sends one of the
 * window's back ways through the PhoneWindow, lets transitions settle, and checks what closed,
 * which callbacks ran and what stayed. Every test loops over all the ways in one launched
 * application. So each pass must leave nothing presented for the next one: most passes rely on the
 * back way itself to close things, and the card test closes what is left by hand.
 */
#include "BackWays.h"
#include "account/QRVSystemSettingVC.h"
#include "app/QRVTabBarController.h"
#include "desktop/PhoneWindow.h"
#include "platform/kits/PhotoPicker.h"
#include "platform/ui/controllers/AlertController.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/text/TextView.h"
#include "publish/QRVReleaseRecommendVC.h"
#include "publish/QRVReleaseStoreVC.h"
#include "publish/QRVTestVC.h"
#include "publish/ReleaseController.h"
#include "shell/widgets/LMAlertView.h"
#include "shell/widgets/QRVAlertView.h"
#include "tests/support/AppFixture.h"

#include <QInputMethodEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The ways each test loops over. A failing pass's trace names the way by its underlying integer
// value, not by its name.
constexpr BackWay kWays[] = {BackWay::Escape, BackWay::AltLeft, BackWay::MouseBack};

// The window's ways back on the screens the application presents: each goes back as the screen's
// own back arrow, cancel item or close button does.
class PresentedScreenBackTest : public testsupport::AppFixture {
protected:
    // The steps run in order: the fixture is set up, the application is launched, and only then is
    // the phone window made over the launched delegate. The phone window is what every back way is
    // sent to.
    void SetUp() override {
        AppFixture::SetUp();
        launch();
        phone = std::make_unique<desktop::PhoneWindow>(appDelegate());
    }
    // The phone window goes before the fixture, the reverse of SetUp's order.
    void TearDown() override {
        phone.reset();
        AppFixture::TearDown();
    }

    std::shared_ptr<QRVTabBarController> tabs() const {
        // This is null if the root is not a QRVTabBarController. Every test dereferences it, so
        // each relies on the launched root being one.
        return std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController());
    }
    // The controller presented last, over everything else.
    std::shared_ptr<ui::ViewController> topPresented() const {
        // Follows presentedViewController from the tab bar controller until there is none. With
        // the menu presenting a picker, this goes tabs, then menu, then picker, and returns the
        // picker.
        std::shared_ptr<ui::ViewController> top = tabs();
        while (top->presentedViewController()) {
            top = top->presentedViewController();
        }
        return top;
    }
    std::shared_ptr<ReleaseController> openMenu() {
        // Taps the third tab-bar button; at() throws if there are fewer than three. The cast gives
        // null when what the tabs present is not a ReleaseController, which callers assert
        // against.
        tap(tabs()->tabBar()->buttons().at(2));
        return std::dynamic_pointer_cast<ReleaseController>(tabs()->presentedViewController());
    }
    // Opens the menu's entry and returns its publish screen.
    std::shared_ptr<ui::ViewController> openPublishScreen(int tag) {
        auto menu = openMenu();
        // The returned screen is whatever the menu's own navigation stack has on top once the
        // tapped entry is shown.
        tap(menu->myViews()->viewWithTag(tag));
        return menu->topViewController();
    }

    // Goes back that way, then lets the transitions end.
    void back(BackWay way) {
        // Settling after the way lets animated dismissals and pops finish, so the assertions that
        // follow see the final hierarchy.
        sendBack(*phone, way);
        settle();
    }

    std::unique_ptr<desktop::PhoneWindow> phone;
};

// Each way first closes the bare menu, then each publish screen, tags 111 to 116. Every back must
// leave nothing presented over the tabs, so the whole overlay closes, not just its top screen.
TEST_F(PresentedScreenBackTest, TheMenuAndEachPublishScreenCloseThePublishOverlay) {
    for (BackWay way : kWays) {
        SCOPED_TRACE(static_cast<int>(way));
        // ASSERT stops the test at the first way that leaves something open, since the next pass
        // would otherwise open over it.
        ASSERT_TRUE(openMenu());
        back(way);
        ASSERT_FALSE(tabs()->presentedViewController()) << "the menu";
        for (int tag = 111; tag <= 116; ++tag) {
            SCOPED_TRACE(tag);
            ASSERT_TRUE(openPublishScreen(tag));
            back(way);
            ASSERT_FALSE(tabs()->presentedViewController());
        }
    }
    // Opening the overlay from the third button, many times over, never changed the selected tab.
    EXPECT_EQ(tabs()->selectedIndex(), 0u);
}

TEST_F(PresentedScreenBackTest, AScreenPushedOverAPublishScreenIsPoppedAsBefore) {
    // A QRVTestVC is pushed over the publish screen, and going back pops only that push. The
    // menu's stack returns to just the screen, and the overlay stays presented, so the same menu
    // serves every way.
    auto screen = openPublishScreen(113);
    auto menu = std::dynamic_pointer_cast<ReleaseController>(tabs()->presentedViewController());
    for (BackWay way : kWays) {
        SCOPED_TRACE(static_cast<int>(way));
        // The push is unanimated and settled, so the back way meets a finished push rather than
        // one in flight.
        menu->pushViewController(std::make_shared<QRVTestVC>(), false);
        settle();
        back(way);
        EXPECT_EQ(menu->viewControllers(),
                  std::vector<std::shared_ptr<ui::ViewController>>{screen});
        EXPECT_EQ(tabs()->presentedViewController(), menu);
    }
}

TEST_F(PresentedScreenBackTest, ThePhotoPickerCancelsBackToItsScreen) {
    // Tag 113 opens a QRVReleaseStoreVC. The cast is null otherwise, and the assert stops there.
    auto screen = std::dynamic_pointer_cast<QRVReleaseStoreVC>(openPublishScreen(113));
    ASSERT_TRUE(screen);
    for (BackWay way : kWays) {
        SCOPED_TRACE(static_cast<int>(way));
        // Each pass taps again, so each pass gets a new picker. That is why the cancel handler is
        // installed per pass.
        tap(screen->bigImageViewBtn());
        auto picker = std::dynamic_pointer_cast<kits::PhotoPicker>(topPresented());
        ASSERT_TRUE(picker);
        int cancelled = 0;
        picker->setImagePickerControllerDidCancelHandle([&] { ++cancelled; });
        // The back must run the picker's cancel handler exactly once and dismiss only the picker:
        // the top presented controller becomes the publish overlay again.
        back(way);
        EXPECT_EQ(cancelled, 1);
        ASSERT_EQ(topPresented(), tabs()->presentedViewController()) << "the publish screen stays";
    }
}

TEST_F(PresentedScreenBackTest, AnAlertTakesItsCancelActionOrStays) {
    for (BackWay way : kWays) {
        SCOPED_TRACE(static_cast<int>(way));
        int cancelled = 0;
        int confirmed = 0;
        // When an alert has a Cancel-style action, the back way runs that action, not the default
        // one, and dismisses the alert.
        auto alert = std::make_shared<ui::AlertController>("提示", "内容");
        alert->addAction("确定", ui::AlertActionStyle::Default, [&] { ++confirmed; });
        alert->addAction("取消", ui::AlertActionStyle::Cancel, [&] { ++cancelled; });
        tabs()->presentViewController(alert, true);
        settle();
        back(way);
        ASSERT_FALSE(tabs()->presentedViewController());
        EXPECT_EQ(cancelled, 1);
        EXPECT_EQ(confirmed, 0);

        // This alert has no Cancel-style action, so the back way does nothing: it stays presented
        // and its only action is not run.
        auto withoutCancel = std::make_shared<ui::AlertController>("", "您没有开启定位功能");
        withoutCancel->addAction("确定", ui::AlertActionStyle::Default, [&] { ++confirmed; });
        tabs()->presentViewController(withoutCancel, true);
        settle();
        back(way);
        EXPECT_EQ(tabs()->presentedViewController(), withoutCancel);
        EXPECT_EQ(confirmed, 0);
        // `confirmed` was checked before this tap, which runs the default action and closes the
        // alert. The next pass relies on this, since it asserts that nothing is presented.
        tap(withoutCancel->buttons().front());
    }
}

// A card over a screen takes the ways back: one with a cancel button runs it as that button
// does, one with a close button closes, one with neither stays. The screen under the card stays
// where it is, with what was typed on it.
TEST_F(PresentedScreenBackTest, AnAlertCardOverAScreenTakesTheWayBackItself) {
    // What a case shows: the stack whose top must still be `screen` after the way back, the text
    // view typed into, and the card under test.
    struct Site {
        std::shared_ptr<ui::NavigationController> nav;
        std::shared_ptr<ui::ViewController> screen;
        std::shared_ptr<ui::TextView> typedIn; // null where nothing was typed
        std::shared_ptr<AlertCardView> card;
    };
    // The content editor of the headline screen, on the Publish overlay's stack, with a text typed
    // into its first block.
    auto editor = [&] {
        // Tag 111's details button pushes the content editor onto the menu's stack. The text is
        // committed through the phone window as an input method event. The card slot is left null
        // for the caller to fill.
        auto publish = std::dynamic_pointer_cast<QRVReleaseRecommendVC>(openPublishScreen(111));
        tap(publish->detailsBtn());
        auto menu = std::dynamic_pointer_cast<ReleaseController>(tabs()->presentedViewController());
        auto screen = std::dynamic_pointer_cast<QRVTestVC>(menu->topViewController());
        auto text = screen->viewsArr().front()->commentTextView();
        tap(text);
        QInputMethodEvent typing;
        typing.setCommitString(QStringLiteral("今天去了江边"));
        QCoreApplication::sendEvent(phone.get(), &typing);
        settle();
        return Site{menu, screen, text, nullptr};
    };
    // Turns a card factory into a case's show function. `make` is captured by value because the
    // returned lambda outlives this call, while `editor` is reached by reference for the life of
    // the test.
    auto overEditor = [&](std::function<std::shared_ptr<AlertCardView>()> make) {
        return [&, make] {
            Site site = editor();
            site.card = make();
            site.card->show();
            return site;
        };
    };
    struct Case {
        const char* what;
        std::function<Site()> show;
        // The card's blocks run, in order; none where the card stays.
        std::vector<std::string> blocks;
    };
    // The expected blocks per case. The card without a cancel button runs nothing and stays. The
    // QRVAlertView cards run dismiss, then left, as their cancel button would. The LMAlertView
    // cards run only dismiss, as their close button would.
    const Case cases[] = {
        {"the editor's card without a cancel button",
         [&] {
             Site site = editor();
             auto screen = std::static_pointer_cast<QRVTestVC>(site.screen);
             // Tapping the editor's add-image button shows its card, which the screen keeps in
             // alertViews().
             tap(screen->addImageBtn());
             site.card = screen->alertViews();
             return site;
         },
         {}},
        {"a card with a cancel button",
         overEditor([] {
             return QRVAlertView::initWithContentText("确定离开吗？", std::string("取消"), "离开");
         }),
         {"dismiss", "left"}},
        {"a titled card with two buttons and a close button",
         overEditor([] {
             return LMAlertView::initWithTitle("警告", "退出登录将清除所有信息，是否退出？",
                                               std::string("放弃"), "确定");
         }),
         {"dismiss"}},
        {"a titled card with one button and a close button",
         overEditor(
             [] { return LMAlertView::initWithTitle("提示", "已保存", std::nullopt, "好"); }),
         {"dismiss"}},
        {"the settings' card over the tab bar",
         [&] {
             // Index 4 is the fifth tab. Its navigation stack gets the settings screen, and the
             // switch tap shows that screen's card. Nothing is typed here, so typedIn stays null.
             tabs()->setSelectedIndex(4);
             settle();
             auto nav =
                 std::dynamic_pointer_cast<ui::NavigationController>(tabs()->viewControllers()[4]);
             auto screen = std::make_shared<QRVSystemSettingVC>();
             nav->pushViewController(screen, true);
             settle();
             tap(screen->pushBtn()->mySwitch());
             return Site{nav, screen, nullptr, screen->qrvAlertViews()};
         },
         {"dismiss", "left"}},
    };
    for (BackWay way : kWays) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(way) << " " << c.what);
            Site site = c.show();
            ASSERT_TRUE(site.card && site.card->backImageView()) << "the card shows";
            std::vector<std::string> ran;
            // The blocks are set after the card exists, so `ran` records only what the way back
            // triggers, in order.
            site.card->setLeftBlock([&ran] { ran.push_back("left"); });
            site.card->setRightBlock([&ran] { ran.push_back("right"); });
            site.card->setDismissBlock([&ran] { ran.push_back("dismiss"); });
            // The typed text is read before the way back, to prove afterwards that the text
            // contains the typed words and is unchanged.
            const std::string typed = site.typedIn ? site.typedIn->text() : "";
            auto presented = tabs()->presentedViewController();

            back(way);
            EXPECT_EQ(ran, c.blocks);
            // Both the card's back image view and its superview remain exactly when no block is
            // expected, that is, when the card stays.
            EXPECT_EQ(site.card->backImageView() != nullptr, c.blocks.empty());
            EXPECT_EQ(site.card->superview() != nullptr, c.blocks.empty());
            EXPECT_TRUE(site.nav->topViewController() == site.screen) << "the screen stays";
            EXPECT_TRUE(tabs()->presentedViewController() == presented);
            if (site.typedIn) {
                EXPECT_NE(typed.find("今天去了江边"), std::string::npos);
                EXPECT_EQ(site.typedIn->text(), typed);
            }

            // Cleanup for the next case: close a card that stayed, dismiss whatever the tabs
            // present, pop the case's stack to its root, and settle.
            if (site.card->superview()) {
                site.card->dismissAlert();
            }
            tabs()->dismissViewController(false);
            site.nav->popToRootViewControllerAnimated(false);
            settle();
        }
    }
}

} // namespace
