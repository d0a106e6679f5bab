#include "BackWays.h"
#include "app/QRVTabBarController.h"
#include "desktop/PhoneWindow.h"
#include "platform/kits/PhotoPicker.h"
#include "platform/ui/controllers/AlertController.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "publish/QRVReleaseStoreVC.h"
#include "publish/QRVTestVC.h"
#include "publish/ReleaseController.h"
#include "tests/support/AppFixture.h"

#include <functional>
#include <memory>

namespace {

constexpr BackWay kWays[] = {BackWay::Escape, BackWay::AltLeft, BackWay::MouseBack};

// The window's ways back on the screens the application presents: each goes back as the screen's
// own back arrow, cancel item or close button does.
class PresentedScreenBackTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        launch();
        phone = std::make_unique<desktop::PhoneWindow>(appDelegate());
    }
    void TearDown() override {
        phone.reset();
        AppFixture::TearDown();
    }

    std::shared_ptr<QRVTabBarController> tabs() const {
        return std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController());
    }
    // The controller presented last, over everything else.
    std::shared_ptr<ui::ViewController> topPresented() const {
        std::shared_ptr<ui::ViewController> top = tabs();
        while (top->presentedViewController()) {
            top = top->presentedViewController();
        }
        return top;
    }
    std::shared_ptr<ReleaseController> openMenu() {
        tap(tabs()->tabBar()->buttons().at(2));
        return std::dynamic_pointer_cast<ReleaseController>(tabs()->presentedViewController());
    }
    // Opens the menu's entry and returns its publish screen.
    std::shared_ptr<ui::ViewController> openPublishScreen(int tag) {
        auto menu = openMenu();
        tap(menu->myViews()->viewWithTag(tag));
        return menu->topViewController();
    }

    // Goes back that way, then lets the transitions end.
    void back(BackWay way) {
        sendBack(*phone, way);
        settle();
    }

    std::unique_ptr<desktop::PhoneWindow> phone;
};

TEST_F(PresentedScreenBackTest, TheMenuAndEachPublishScreenCloseThePublishOverlay) {
    for (BackWay way : kWays) {
        SCOPED_TRACE(static_cast<int>(way));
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
    EXPECT_EQ(tabs()->selectedIndex(), 0u);
}

TEST_F(PresentedScreenBackTest, AScreenPushedOverAPublishScreenIsPoppedAsBefore) {
    auto screen = openPublishScreen(113);
    auto menu = std::dynamic_pointer_cast<ReleaseController>(tabs()->presentedViewController());
    for (BackWay way : kWays) {
        SCOPED_TRACE(static_cast<int>(way));
        menu->pushViewController(std::make_shared<QRVTestVC>(), false);
        settle();
        back(way);
        EXPECT_EQ(menu->viewControllers(),
                  std::vector<std::shared_ptr<ui::ViewController>>{screen});
        EXPECT_EQ(tabs()->presentedViewController(), menu);
    }
}

TEST_F(PresentedScreenBackTest, ThePhotoPickerCancelsBackToItsScreen) {
    auto screen = std::dynamic_pointer_cast<QRVReleaseStoreVC>(openPublishScreen(113));
    ASSERT_TRUE(screen);
    for (BackWay way : kWays) {
        SCOPED_TRACE(static_cast<int>(way));
        tap(screen->bigImageViewBtn());
        auto picker = std::dynamic_pointer_cast<kits::PhotoPicker>(topPresented());
        ASSERT_TRUE(picker);
        int cancelled = 0;
        picker->setImagePickerControllerDidCancelHandle([&] { ++cancelled; });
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
        auto alert = std::make_shared<ui::AlertController>("提示", "内容");
        alert->addAction("确定", ui::AlertActionStyle::Default, [&] { ++confirmed; });
        alert->addAction("取消", ui::AlertActionStyle::Cancel, [&] { ++cancelled; });
        tabs()->presentViewController(alert, true);
        settle();
        back(way);
        ASSERT_FALSE(tabs()->presentedViewController());
        EXPECT_EQ(cancelled, 1);
        EXPECT_EQ(confirmed, 0);

        auto withoutCancel = std::make_shared<ui::AlertController>("", "您没有开启定位功能");
        withoutCancel->addAction("确定", ui::AlertActionStyle::Default, [&] { ++confirmed; });
        tabs()->presentViewController(withoutCancel, true);
        settle();
        back(way);
        EXPECT_EQ(tabs()->presentedViewController(), withoutCancel);
        EXPECT_EQ(confirmed, 0);
        tap(withoutCancel->buttons().front());
    }
}

} // namespace
