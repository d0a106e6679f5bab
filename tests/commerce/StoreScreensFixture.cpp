/*
 * Serves store-page UI tests by pointing the application at a local fixture server and driving the
 * store screen through the real tab and navigation stack. SetUp publishes the server's page and
 * picture URLs through environment variables and registers a small JPEG reply. launchAt must run
 * first: it records the width that s() scales by and launches the app. pushStorePage selects tab 1
 * and pushes a fresh QRVStoreDetailsVC there, and the await helpers then spin the main run loop
 * until the web load ends or the picture arrives.
 */
#include "tests/commerce/StoreScreensFixture.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/ScreenChecks.h"

#include <algorithm>

namespace commercetest {

// Wraps the markup as a UTF-8 HTML reply; the body takes the string by move.
Reply page(std::string html) {
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = std::move(html);
    return reply;
}

void StoreScreensFixture::SetUp() {
    AppFixture::SetUp();
    // The variables are set in SetUp, before any launchAt the test makes, so a launch already sees
    // the fixture server's URLs.
    env.set("QRV_STORE_PAGE_URL", server.url("/posts/hot/7"));
    env.set("QRV_STORE_PICTURE_URL", server.url("/store.jpg"));
    Reply picture;
    picture.contentType = "image/jpeg";
    // A 64 x 32 two-colour image, encoded as JPG and held as raw bytes in the body.
    picture.body = testsupport::encode(testsupport::twoColourImage(64, 32), "JPG").toStdString();
    // The application's image loader outlives the test: it keeps no connection to this server.
    picture.headers = {{"Connection", "close"}};
    server.setReply("/store.jpg", picture);
}

void StoreScreensFixture::launchAt(double width) {
    // Stored before the launch, so s() scales by this width; the height is always 667.
    width_ = width;
    ui::Screen::main().setSize({width, 667});
    launch();
}

// The navigation controller of the tab at index 1, read from the current window.
std::shared_ptr<ui::NavigationController> StoreScreensFixture::discoverNav() const {
    return testsupport::tabNavigation(*window(), 1);
}

std::shared_ptr<QRVStoreDetailsVC> StoreScreensFixture::pushStorePage() {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
    tabs->setSelectedIndex(1);
    // Lets the tab switch end before the push, so the push lands on the shown Discover stack.
    settle();
    auto store = std::make_shared<QRVStoreDetailsVC>();
    discoverNav()->pushViewController(store, true);
    settle();
    return store;
}

// A failed ASSERT_TRUE returns only from this helper, as gtest does for void functions; the test
// goes on unless it checks for a fatal failure.
void StoreScreensFixture::awaitPage(const std::shared_ptr<QRVStoreDetailsVC>& page) {
    ASSERT_TRUE(
        foundation::RunLoop::main().runUntil([&] { return !page->myWkWeb()->isLoading(); }, 20));
    settle(0);
}

void StoreScreensFixture::awaitStorePicture(const std::shared_ptr<QRVStoreDetailsVC>& page) {
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return page->storeImageView()->image() != nullptr; }, 20));
    settle(0);
}

std::shared_ptr<QRVStoreDetailsVC> StoreScreensFixture::openStorePage() {
    auto store = pushStorePage();
    awaitPage(store);
    // The extra settle(1) gives the content's fade-in time to end after the load.
    settle(1);
    return store;
}

void StoreScreensFixture::reveal(const std::shared_ptr<QRVStoreDetailsVC>& page,
                                 const std::shared_ptr<ui::View>& view) {
    auto scroll = page->backgroundScrollView();
    // Aims the view 20 design points below the scroll view's top edge. most is the largest offset
    // the content allows, floored at 0 for content shorter than the view. At width 375, content
    // 1000 tall in a 600-tall view gives most = 400, so a view at y 900 asks for 880 and is
    // clamped to 400.
    const double top = frameIn(view, scroll).y() - s(20);
    const double most = std::max(0.0, scroll->contentSize().height - scroll->bounds().height());
    scroll->setContentOffset({0, std::clamp(top, 0.0, most)});
    settle(0);
}

ui::Rect StoreScreensFixture::frameIn(const std::shared_ptr<ui::View>& view,
                                      const std::shared_ptr<ui::View>& ancestor) {
    // Converting the view's own bounds gives its frame in the ancestor's coordinates, whatever
    // views lie between them.
    return view->convertRectToView(view->bounds(), ancestor.get());
}

} // namespace commercetest
