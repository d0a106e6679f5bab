/*
 * Drives LocationInfo through a fake GeoClue and a fixture geocoding server to check which alert
 * each start outcome shows and how the first fix becomes a place. SetUp points the geocoder at the
 * fixture server through an environment variable before launching, so every reverse lookup lands
 * there. Location services switched off bring up a system alert at each start. Once a start is
 * answered, denied access shows the app's own alert with a way to settings, other failures show
 * nothing, and a granted start reports one fix that stops the updates and is geocoded into a
 * single place. A last case checks how the IP helper picks an address from a list of interfaces.
 */
#include "shell/LocationInfo.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/AlertController.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Button.h"
#include "shell/AddressIP.h"
#include "shell/ShowTip.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/support/AppFixture.h"
#include "tests/support/FakeGeoClue.h"
#include "tests/support/FixtureServer.h"

#include <net/if.h>
#include <sys/socket.h>

namespace {

using kits::GeoClueClient;
using testsupport::FixtureServer;

class LocationInfoTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // This has to be set before launch so that the geocoder picks up the fixture server's
        // address.
        env.set("QRV_GEOCODER_URL", server.url("/"));
        launch();
    }

    // Null unless the controller that ShowTip finds at the top is an alert controller.
    std::shared_ptr<ui::AlertController> systemAlert() {
        return std::dynamic_pointer_cast<ui::AlertController>(ShowTip::appRootViewController());
    }
    std::shared_ptr<LMAlertView> permissionAlert() {
        return testsupport::findView<LMAlertView>(window());
    }
    // Starts a fix that GeoClue grants.
    void startGranted() {
        // The fake is installed before each start so that the start's request reaches it; its
        // answer goes back only after StartLocation has asked.
        geoClue.install();
        info->StartLocation();
        geoClue.answerStart(GeoClueClient::StartAnswer::Started);
        settle();
    }

    foundation::testing::ScopedEnv env;
    FixtureServer server;
    testsupport::FakeGeoClue geoClue;
    std::shared_ptr<LocationInfo> info = std::make_shared<LocationInfo>();
};

TEST_F(LocationInfoTest, ServicesOffShowTheSystemAlertAtEveryStart) {
    // Two starts in a row show that the alert comes back each time rather than only on the first
    // start.
    for (int start = 0; start < 2; ++start) {
        info->StartLocation();
        settle();
        auto alert = systemAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "");
        EXPECT_EQ(alert->message(), "您没有开启定位功能");
        ASSERT_EQ(alert->actions().size(), 1u);
        EXPECT_EQ(alert->actions()[0].title, "确定");
        EXPECT_EQ(alert->actions()[0].style, ui::AlertActionStyle::Cancel);
        // With services off, no location manager is made.
        EXPECT_FALSE(info->locationManager());
        tap(alert->buttons()[0]);
        EXPECT_FALSE(systemAlert());
    }
}

TEST_F(LocationInfoTest, RefusedAccessOffersTheSettingsPage) {
    struct Case {
        const char* button;
        std::vector<std::string> opened;
    };
    const Case cases[] = {{"前往", {"prefs:root=com.norvatech.qhtw"}}, {"取消", {}}};
    for (const auto& c : cases) {
        const auto opened = ui::Application::shared().openedURLs().size();
        // A fresh LocationInfo for each case, together with the status reset at the end of the
        // loop, gives the second case the same first start as the first.
        info = std::make_shared<LocationInfo>();
        geoClue.install();
        info->StartLocation();
        geoClue.answerStart(GeoClueClient::StartAnswer::AccessDenied);
        settle();
        auto alert = permissionAlert();
        ASSERT_TRUE(alert) << c.button;
        EXPECT_EQ(alert, info->myNotifications());
        EXPECT_EQ(alert->alertTitleLabel()->text(), "提示");
        EXPECT_EQ(alert->alertContentLabel()->text(),
                  "请前往设置界面找到乐邻宝并打开定位功能，以便为您提供更好的服务！");
        EXPECT_EQ(alert->leftBtn()->currentTitle(), "取消");
        EXPECT_EQ(alert->rightBtn()->currentTitle(), "前往");
        tap(std::string(c.button) == "前往" ? alert->rightBtn() : alert->leftBtn());
        EXPECT_FALSE(permissionAlert()) << c.button;
        const auto& urls = ui::Application::shared().openedURLs();
        // Only URLs opened during this case are compared: the cancelling button opens nothing and
        // the other opens exactly the settings address.
        EXPECT_EQ(std::vector(urls.begin() + opened, urls.end()), c.opened);
        kits::LocationServices::shared().setAuthorizationStatus(
            kits::AuthorizationStatus::NotDetermined);
    }
}

TEST_F(LocationInfoTest, OtherFailuresShowNothing) {
    geoClue.install();
    info->StartLocation();
    // A failure other than denied access carries a reason text but leads to no alert of either
    // kind.
    geoClue.answerStart(GeoClueClient::StartAnswer::Failed, "GeoClue is gone");
    settle();
    EXPECT_FALSE(permissionAlert());
    EXPECT_FALSE(systemAlert());
}

TEST_F(LocationInfoTest, TheFirstFixBecomesAPlaceOnce) {
    server.setReply("/reverse", FixtureServer::Reply::json({{"address",
                                                             {{"city_district", "锦江区"},
                                                              {"city", "成都市"},
                                                              {"state", "四川省"},
                                                              {"country", "中国"}}}}));
    std::vector<std::shared_ptr<Location>> places;
    info->setOverdone([&](const std::shared_ptr<Location>& place) { places.push_back(place); });
    startGranted();
    ASSERT_TRUE(geoClue.running());
    EXPECT_EQ(geoClue.running()->accuracy, GeoClueClient::AccuracyExact);
    // The start asks for exact accuracy with a distance threshold of 100.
    EXPECT_EQ(geoClue.running()->distanceThreshold, 100u);

    geoClue.updateLocation({30.6570, 104.0806, 15});
    settle();
    EXPECT_FALSE(geoClue.running()); // the first fix stops the updates
    // Geocoding runs asynchronously, so the loop is run for up to 10 seconds until the place
    // callback has fired.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !places.empty(); }, 10));
    const Location& place = *places[0];
    EXPECT_EQ(place.country(), "中国");
    EXPECT_EQ(place.province(), "四川省");
    EXPECT_EQ(place.city(), "成都市");
    EXPECT_EQ(place.subLocality(), "锦江区");
    // The reply has no road field, so the street is absent rather than an empty string.
    EXPECT_EQ(place.street(), std::nullopt);
    // The latitude goes out as the second query field with seven decimals, so 30.657 is sent as
    // 30.6570000.
    EXPECT_EQ(server.requests().back().queryFields[1].second, "30.6570000");

    // A second start after the first fix begins no new GeoClue session and gives no second place.
    info->StartLocation();
    settle();
    EXPECT_EQ(geoClue.starts(), 1);
    EXPECT_EQ(places.size(), 1u);
}

TEST_F(LocationInfoTest, NoPlaceWhenGeocodingFails) {
    server.setReply("/reverse", FixtureServer::Reply::json({{"error", "Unable to geocode"}}));
    bool called = false;
    info->setOverdone([&](const std::shared_ptr<Location>&) { called = true; });
    startGranted();
    geoClue.updateLocation({30.6570, 104.0806, 15});
    ASSERT_TRUE(
        foundation::RunLoop::main().runUntil([&] { return !server.requests().empty(); }, 10));
    // After the request has arrived, another 0.3 seconds gives a late callback the chance to run
    // before the check that it never did.
    foundation::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_FALSE(called);
}

// Each case lists interfaces in order; the expected address is the first IPv4 address on an
// interface without the loopback flag, and a list with none gives no address.
TEST(AddressIPTest, FirstIPv4AddressOtherThanTheLoopback) {
    const unsigned live = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* name;
        std::vector<net::InterfaceAddress> addresses;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {"loopback and cellular IPv6",
         {{"lo", AF_INET, live | IFF_LOOPBACK, "127.0.0.1"},
          {"pdp_ip0", AF_INET6, live, "2408:8256::1"}},
         std::nullopt},
        {"Wi-Fi",
         {{"lo", AF_INET, live | IFF_LOOPBACK, "127.0.0.1"},
          {"en0", std::nullopt, live, ""},
          {"en0", AF_INET6, live, "fe80::1"},
          {"en0", AF_INET, live, "192.168.1.20"},
          {"en1", AF_INET, live, "10.0.0.7"}},
         "192.168.1.20"},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddressIP::firstIPv4Address(c.addresses), c.address) << c.name;
    }
    // The live call reads the machine's own interfaces and must not return the loopback address.
    EXPECT_NE(AddressIP::getIPAddress(), "127.0.0.1");
}

} // namespace
