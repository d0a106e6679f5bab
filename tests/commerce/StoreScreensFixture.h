#pragma once

#include "commerce/QRVStoreDetailsVC.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/support/AppFixture.h"
#include "tests/support/FixtureServer.h"

#include <memory>
#include <string>

namespace commercetest {

using Reply = testsupport::FixtureServer::Reply;

// An HTML page reply.
Reply page(std::string html);

// A launched application, at the screen width the test gives, whose store page and store picture
// come from a fixture server; the store page is opened from the Discover tab as a row there does.
class StoreScreensFixture : public testsupport::AppFixture {
protected:
    void SetUp() override;

    // Sets the screen `width` x 667 points and launches.
    void launchAt(double width);
    // n points of the 375-point design at the launched width.
    double s(double n) const { return width_ / 375 * n; }
    double width() const { return width_; }

    std::shared_ptr<ui::NavigationController> discoverNav() const;
    // Pushes a new store page on the Discover tab and lets the push end, without waiting for the
    // page's web page.
    std::shared_ptr<QRVStoreDetailsVC> pushStorePage();
    // Runs the loop until the page's web view has ended its load, then settles.
    void awaitPage(const std::shared_ptr<QRVStoreDetailsVC>& page);
    // Runs the loop until the store picture has arrived, then settles.
    void awaitStorePicture(const std::shared_ptr<QRVStoreDetailsVC>& page);
    // Pushes a store page and waits until its content has faded in.
    std::shared_ptr<QRVStoreDetailsVC> openStorePage();
    // Scrolls the page's content so that the view shows under the navigation bar.
    void reveal(const std::shared_ptr<QRVStoreDetailsVC>& page,
                const std::shared_ptr<ui::View>& view);
    // The view's frame in the coordinates of an ancestor.
    static ui::Rect frameIn(const std::shared_ptr<ui::View>& view,
                            const std::shared_ptr<ui::View>& ancestor);

    testsupport::FixtureServer server;
    foundation::testing::ScopedEnv env;

private:
    double width_ = 375;
};

} // namespace commercetest
