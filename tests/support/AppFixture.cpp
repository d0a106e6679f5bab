/*
 * Gives each test a fresh application. SetUp makes a temporary home folder for user defaults,
 * keeps secrets in memory, resets the main run loop onto a manual clock, sets a 375 by 667 screen
 * and resets the application and kits. launch builds the AppDelegate and settles it. settle runs
 * ready tasks, may move the clock, then repeats running tasks and layout while the web worker is
 * busy. Taps send Began and Ended 0.05 seconds apart at the run loop's time, then settle. TearDown
 * drops the delegate, waits for the worker and removes the folder.
 */
#include "tests/support/AppFixture.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kits/AlipayKit.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/LocationServices.h"
#include "platform/kits/PhotoLibrary.h"
#include "platform/kits/PushClient.h"
#include "platform/kits/SocialKit.h"
#include "platform/kits/UserNotifications.h"
#include "platform/kits/WeChatKit.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Screen.h"
#include "platform/web/WebWorker.h"
#include "tests/support/AwaitWebWorker.h"
#include "tests/support/Snapshot.h"

#include <cstdlib>
#include <stdlib.h>

namespace testsupport {

void AppFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qrv-app-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the created folder; when it returns
    // null, the test stops before home_ is set.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    foundation::UserDefaults::resetStandardForFolder(home_);
    foundation::SecureStore::useInMemoryForTesting();
    auto& loop = foundation::RunLoop::main();
    loop.reset();
    loop.useManualClock();
    ui::Screen::main().setSize({375, 667});
    ui::Application::shared().resetForTesting();
    kits::WeChatKit::shared().resetForTesting();
    kits::SocialKit::shared().resetForTesting();
    kits::PushClient::shared().resetForTesting();
    kits::AlipayKit::shared().resetForTesting();
    kits::UserNotifications::shared().resetForTesting();
    kits::PhotoLibrary::shared().resetForTesting();
    kits::KitCallLog::shared().clear();
    // No GeoClue answers unless a test brings its own.
    auto& location = kits::LocationServices::shared();
    location.resetForTesting();
    location.setGeoClueForTesting({});
}

void AppFixture::TearDown() {
    // The delegate goes first, before the kits are reset and the worker is awaited.
    delegate_.reset();
    kits::AlipayKit::shared().resetForTesting();
    kits::UserNotifications::shared().resetForTesting(); // an answer on its own thread ends first
    // A worker that has not finished fails the test, but teardown still goes on.
    EXPECT_TRUE(awaitWebWorker());
    foundation::RunLoop::main().reset();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(home_, ec);
}

std::shared_ptr<AppDelegate> AppFixture::launch(const nlohmann::ordered_json& options) {
    delegate_ = std::make_shared<AppDelegate>();
    delegate_->didFinishLaunchingWithOptions(options);
    settle(0);
    return delegate_;
}

std::shared_ptr<ui::Window> AppFixture::window() const {
    // Null before launch.
    return delegate_ ? delegate_->window() : nullptr;
}

void AppFixture::settle(double seconds) {
    auto& loop = foundation::RunLoop::main();
    // Tasks already ready run at the current time, before the clock moves.
    loop.runUntilIdle();
    if (seconds > 0) {
        loop.advance(seconds);
    }
    // Pages are laid out on the web worker: what it answers, in real time, is part of settling.
    do {
        loop.runUntilIdle();
        if (auto w = window()) {
            w->layoutIfNeeded();
        }
    } while (web::WebWorker::shared().busy() && awaitWebWorker());
}

void AppFixture::snapshot(const std::string& name) {
    if (std::getenv("QRV_SNAPSHOT_DIR")) {
        writeSnapshot(render::Renderer().render(*window(), 2), name + ".png");
    }
}

void AppFixture::tap(const std::shared_ptr<ui::View>& view) {
    ASSERT_TRUE(view);
    ui::Rect bounds = view->bounds();
    // The centre is converted from the view's coordinates to the window's, which tapAt expects.
    tapAt(view->convertPointToView({bounds.midX(), bounds.midY()}, nullptr));
}

void AppFixture::tapAt(ui::Point point) {
    auto w = window();
    ASSERT_TRUE(w);
    double now = foundation::RunLoop::main().now();
    w->sendTouch(point, ui::TouchPhase::Began, now);
    // Touch times come from the manual clock. settle() then moves it 1 second, so two taps in a
    // row are a second apart.
    w->sendTouch(point, ui::TouchPhase::Ended, now + 0.05);
    settle();
}

std::shared_ptr<ui::View> findView(const std::shared_ptr<ui::View>& root,
                                   const std::function<bool(const ui::View&)>& match) {
    if (!root) {
        return nullptr;
    }
    // Each root is tested before its children, so the first match in depth-first order is
    // returned.
    if (match(*root)) {
        return root;
    }
    for (const auto& child : root->subviews()) {
        if (auto found = findView(child, match)) {
            return found;
        }
    }
    return nullptr;
}

bool isVisible(const ui::View& view) {
    for (const ui::View* v = &view; v; v = v->superview().get()) {
        // Alpha at or below 0.01 counts as hidden; the walk goes up through each superview to the
        // root.
        if (v->isHidden() || v->alpha() <= 0.01) {
            return false;
        }
    }
    return true;
}

} // namespace testsupport
