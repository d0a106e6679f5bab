/*
 * Tests the shared Application and Window with the fixture's window. It covers which URLs openURL
 * accepts and that each request is logged, and that the version text survives resetForTesting
 * while the rest of the launch state returns to its defaults. It also covers how the key window
 * follows makeKeyAndVisible and each window's lifetime, and how a window's root controller is
 * sized, shown and kept under presented screens.
 */
#include "tests/ui/ControllerTesting.h"

namespace {

using ui::Application;

using ApplicationTest = ControllerTest;

TEST_F(ApplicationTest, OpensOnlyWebAddressesAndRecordsEveryRequest) {
    struct Case {
        const char* url;
        bool opened;
    };
    // Only the http and https schemes open, in either letter case; other schemes, a near-miss
    // scheme and the empty string are refused.
    const Case cases[] = {{"prefs:root=NOTIFICATIONS_ID", false},
                          {"prefs:root=LOCATION_SERVICES", false},
                          {"http://example.com", true},
                          {"HTTPS://example.com/a?b=1", true},
                          {"weixin://app", false},
                          {"httpx://example.com", false},
                          {"", false}};
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(Application::shared().openURL(c.url), c.opened) << c.url;
        // Every URL is expected in the log in call order, refused ones included.
        expected.push_back(c.url);
    }
    EXPECT_EQ(Application::shared().openedURLs(), expected);
}

TEST_F(ApplicationTest, TheVersionTextIsTheOneTheProgramSetAndOutlivesAReset) {
    Application::shared().setBundleShortVersionString("2.3.1");
    Application::shared().resetForTesting();
    EXPECT_EQ(Application::shared().bundleShortVersionString(), "2.3.1");
}

TEST_F(ApplicationTest, TheKeyWindowIsTheLastMadeKeyWhileItLives) {
    EXPECT_EQ(Application::shared().keyWindow(), nullptr);
    window->makeKeyAndVisible();
    EXPECT_EQ(Application::shared().keyWindow(), window);
    {
        auto other = std::make_shared<ui::Window>();
        other->makeKeyAndVisible();
        EXPECT_FALSE(window->isKeyWindow());
        EXPECT_TRUE(other->isKeyWindow());
    }
    // Once the other window is destroyed the key window is cleared rather than handed back to the
    // first, and the list holds only the windows still alive.
    EXPECT_EQ(Application::shared().keyWindow(), nullptr);
    EXPECT_EQ(Application::shared().windows(), (std::vector<ui::Window*>{window.get()}));
}

TEST_F(ApplicationTest, ResetForTestingRestoresTheLaunchState) {
    auto& app = Application::shared();
    window->makeKeyAndVisible();
    app.setStatusBarHidden(true);
    app.setStatusBarStyle(ui::StatusBarStyle::LightContent);
    app.setApplicationIconBadgeNumber(3);
    app.cancelAllLocalNotifications();
    app.registerUserNotificationSettings(7);
    app.setApplicationState(ui::ApplicationState::Background);
    app.setSystemVersion(9.3);
    app.openURL("http://example.com");

    app.resetForTesting();
    EXPECT_FALSE(app.isStatusBarHidden());
    EXPECT_EQ(app.statusBarStyle(), ui::StatusBarStyle::Default);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    EXPECT_EQ(app.cancelAllLocalNotificationsCount(), 0);
    EXPECT_TRUE(app.registeredUserNotificationSettings().empty());
    EXPECT_EQ(app.applicationState(), ui::ApplicationState::Active);
    EXPECT_EQ(app.systemVersion(), 13.0);
    EXPECT_TRUE(app.openedURLs().empty());
    EXPECT_EQ(app.keyWindow(), nullptr);
    // The fixture's window stays registered, so windows() still has one entry even though the key
    // window is cleared.
    EXPECT_EQ(app.windows().size(), 1u);
}

using WindowTest = ControllerTest;

TEST_F(WindowTest, TheRootFillsTheWindowAndAppearsWhenTheWindowIsShown) {
    auto a = recorder("A");
    window->setRootViewController(a);
    EXPECT_EQ(a->view()->frame(), window->bounds());
    // Setting the root loads its view at once, but the appearance calls wait until the window is
    // shown.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A loadView", "A didLoad"}));
    window->makeKeyAndVisible();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A willAppear", "A didAppear"}));
}

TEST_F(WindowTest, ANewRootGoesBelowPresentedScreens) {
    auto a = recorder("A");
    show(a);
    auto presented = recorder("P");
    a->presentViewController(presented, false);
    auto b = recorder("B");
    window->setRootViewController(b);
    // The old root's view leaves the window, the new root goes at the bottom, and the presented
    // screen stays on top.
    EXPECT_EQ(a->view()->superview(), nullptr);
    EXPECT_EQ(window->subviews().front(), b->view());
    EXPECT_EQ(window->subviews().back(), presented->view());
    EXPECT_TRUE(b->isAppeared());
    EXPECT_FALSE(a->isAppeared());
}

TEST_F(WindowTest, TouchesReachTheViewsOfTheWindow) {
    // A view that counts its touchesBegan calls, with View's constructors inherited.
    struct Counter : ui::View {
        int began = 0;
        using View::View;
        void touchesBegan(ui::Touch&) override { ++began; }
    };
    auto counter = std::make_shared<Counter>(Rect{10, 10, 50, 50});
    window->addSubview(counter);
    // The point (20, 20) lies inside the counter's frame, which runs from 10 to 60.
    send({20, 20}, ui::TouchPhase::Began);
    send({20, 20}, ui::TouchPhase::Ended);
    EXPECT_EQ(counter->began, 1);
}

} // namespace
