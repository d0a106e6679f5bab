#include "BackWays.h"
#include "StackDelegate.h"
#include "desktop/PhoneWindow.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/AlertController.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/text/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

// The window's ways back on a navigation stack of two screens.
class WindowBackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::TextMeasurer::shared(); // the QGuiApplication
        foundation::RunLoop::main().useManualClock();
        app->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
        phone = std::make_unique<desktop::PhoneWindow>(app);
    }
    void TearDown() override {
        phone.reset();
        foundation::RunLoop::main().reset();
        ui::Application::shared().resetForTesting();
    }

    // Goes back that way, then lets the transition end.
    void back(BackWay way) {
        sendBack(*phone, way);
        foundation::RunLoop::main().advance(1);
    }

    std::shared_ptr<StackDelegate> app = std::make_shared<StackDelegate>(true);
    std::unique_ptr<desktop::PhoneWindow> phone;
};

TEST_F(WindowBackTest, EscapeAltLeftAndTheMouseBackButtonPopTheTopScreen) {
    struct Case {
        BackWay way;
        std::size_t left; // screens on the stack after it
    };
    const Case cases[] = {
        {BackWay::Escape, 1},     {BackWay::AltLeft, 1},  {BackWay::MouseBack, 1},
        {BackWay::CtrlEscape, 2}, {BackWay::AltRight, 2},
    };
    auto nav = app->nav();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        if (nav->viewControllers().size() == 1) {
            nav->pushViewController(std::make_shared<ui::ViewController>(), false);
        }
        back(c.way);
        EXPECT_EQ(nav->viewControllers().size(), c.left);
        if (c.left == 1) {
            back(c.way);
            EXPECT_EQ(nav->viewControllers().size(), 1u) << "the root screen stays";
        }
    }
}

TEST_F(WindowBackTest, GoesBackOnlyWhereTheSwipeWould) {
    struct Refuse : ui::GestureRecognizerDelegate {
        bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override { return false; }
    };
    auto refuse = std::make_shared<Refuse>();
    app->nav()->interactivePopGestureRecognizer()->setDelegate(
        std::weak_ptr<ui::GestureRecognizerDelegate>(refuse));
    back(BackWay::Escape);
    EXPECT_EQ(app->nav()->viewControllers().size(), 2u) << "the swipe's delegate refuses";
    app->nav()->interactivePopGestureRecognizer()->setDelegate({});

    // A view over the whole window, as an alert's, takes the finger at the edge.
    auto cover = std::make_shared<ui::View>(ui::Application::shared().keyWindow()->bounds());
    ui::Application::shared().keyWindow()->addSubview(cover);
    back(BackWay::Escape);
    EXPECT_EQ(app->nav()->viewControllers().size(), 2u) << "a view covers the stack";
    cover->removeFromSuperview();

    // A navigation stack presented over the tab's: its top screen is the one on top.
    auto presented =
        std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    presented->pushViewController(std::make_shared<ui::ViewController>(), false);
    app->nav()->presentViewController(presented, false);
    back(BackWay::Escape);
    EXPECT_EQ(presented->viewControllers().size(), 1u);
    EXPECT_EQ(app->nav()->viewControllers().size(), 2u);
}

// A press while the one before it still moves the screens is not lost: it acts once they have
// come to rest.
TEST_F(WindowBackTest, APressDuringTheTransitionOfTheOneBeforeActsAfterIt) {
    auto nav = app->nav();
    int cancelled = 0;
    struct Case {
        const char* first;
        // Puts what the first press goes back from over a stack of two screens.
        std::function<void()> arrange;
        int cancels;
    };
    const Case cases[] = {
        {"a pop", [&] { nav->pushViewController(std::make_shared<ui::ViewController>(), false); },
         0},
        {"an alert's cancel action",
         [&] {
             auto alert = std::make_shared<ui::AlertController>("提示", "内容");
             alert->addAction("取消", ui::AlertActionStyle::Cancel, [&] { ++cancelled; });
             nav->presentViewController(alert, false);
         },
         1},
    };
    for (BackWay way : {BackWay::Escape, BackWay::AltLeft, BackWay::MouseBack}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(way) << " " << c.first);
            nav->setViewControllers(
                {nav->viewControllers().front(), std::make_shared<ui::ViewController>()});
            cancelled = 0;
            c.arrange();
            sendBack(*phone, way);
            sendBack(*phone, way);
            EXPECT_EQ(nav->viewControllers().size(), 2u) << "the second waits for the first";
            foundation::RunLoop::main().advance(2);
            EXPECT_EQ(nav->viewControllers().size(), 1u);
            EXPECT_FALSE(nav->presentedViewController());
            EXPECT_EQ(cancelled, c.cancels);
        }
    }
}

} // namespace
