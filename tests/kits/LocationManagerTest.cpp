/*
 * Tests kits::LocationManager over LocationServices, with testsupport::FakeGeoClue installed and
 * driven by the test and a Recorder as delegate. When GeoClue is installed, a start goes to it.
 * Its answer becomes an authorization status and delegate errors, and its location updates are
 * passed on, but only when the main RunLoop runs, so tests call runLoop() before checking. Without
 * GeoClue a fixed position given to configure is reported, and with neither, a start fails with
 * kDenied. authorizationStatus and locationServicesEnabled are statics over shared state, so SetUp
 * resets the loop and LocationServices first.
 */
#include "platform/kits/LocationManager.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kits/GeoClueProvider.h"
#include "platform/kits/LocationServices.h"
#include "tests/support/FakeGeoClue.h"

#include <gtest/gtest.h>

namespace {

using kits::AuthorizationStatus;
using kits::GeoClueClient;
using kits::GeoLocation;
using kits::LocationManager;
using kits::LocationServices;

// Records what the manager reports.
class Recorder : public kits::LocationManagerDelegate {
public:
    // Appends each location of a batch, so several updates gather into one list in arrival order.
    void didUpdateLocations(LocationManager&, const std::vector<GeoLocation>& locations) override {
        for (const auto& location : locations) {
            this->locations.push_back(location);
        }
    }
    void didFailWithError(LocationManager&, const kits::LocationError& error) override {
        // Keeps only the error code, which the tests compare against LocationError constants.
        errors.push_back(error.code);
    }
    void didChangeAuthorizationStatus(LocationManager&, AuthorizationStatus status) override {
        statuses.push_back(status);
    }

    std::vector<GeoLocation> locations;
    std::vector<int> errors;
    std::vector<AuthorizationStatus> statuses;
};

class LocationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
        LocationServices::shared().resetForTesting();
        // Clears any GeoClue client, so none is used until a test calls geoClue.install().
        LocationServices::shared().setGeoClueForTesting({});
        recorder = std::make_shared<Recorder>();
        manager = std::make_shared<LocationManager>();
        manager->setDelegate(recorder);
    }
    void TearDown() override {
        manager.reset();
        LocationServices::shared().resetForTesting();
        foundation::RunLoop::main().reset();
    }
    void runLoop() { foundation::RunLoop::main().runUntilIdle(); }

    testsupport::FakeGeoClue geoClue;
    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<LocationManager> manager;
};

TEST_F(LocationManagerTest, GeoClueAnswersBecomeAuthorizationAndFailures) {
    struct Case {
        const char* name;
        bool wantsAlways;
        GeoClueClient::StartAnswer answer;
        AuthorizationStatus status;
        std::vector<int> errors;
        bool stillUpdating;
    };
    // Started gives AuthorizedWhenInUse or AuthorizedAlways, depending on which request was made.
    // AccessDenied gives Denied and ClientRefused gives Restricted, both reported as kDenied with
    // updates stopped. Failed leaves the status NotDetermined, reports kLocationUnknown and keeps
    // updating.
    const Case cases[] = {
        {"when in use",
         false,
         GeoClueClient::StartAnswer::Started,
         AuthorizationStatus::AuthorizedWhenInUse,
         {},
         true},
        {"always",
         true,
         GeoClueClient::StartAnswer::Started,
         AuthorizationStatus::AuthorizedAlways,
         {},
         true},
        {"user refused",
         true,
         GeoClueClient::StartAnswer::AccessDenied,
         AuthorizationStatus::Denied,
         {kits::LocationError::kDenied},
         false},
        {"no client",
         true,
         GeoClueClient::StartAnswer::ClientRefused,
         AuthorizationStatus::Restricted,
         {kits::LocationError::kDenied},
         false},
        {"call failed",
         true,
         GeoClueClient::StartAnswer::Failed,
         AuthorizationStatus::NotDetermined,
         {kits::LocationError::kLocationUnknown},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for every case, giving fresh services, loop, manager and recorder. The
        // geoClue member carries over and is installed anew.
        SetUp();
        geoClue.install();
        // An installed GeoClue is enough for location services to count as enabled.
        ASSERT_TRUE(LocationManager::locationServicesEnabled());
        c.wantsAlways ? manager->requestAlwaysAuthorization()
                      : manager->requestWhenInUseAuthorization();
        manager->startUpdatingLocation();
        geoClue.answerStart(c.answer, "no");
        // Nothing is reported until the main loop runs.
        EXPECT_TRUE(recorder->errors.empty());
        // The status stays NotDetermined until the queued answer is handled on the loop.
        EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::NotDetermined);
        runLoop();
        EXPECT_EQ(LocationManager::authorizationStatus(), c.status);
        EXPECT_EQ(recorder->errors, c.errors);
        EXPECT_EQ(manager->isUpdatingLocation(), c.stillUpdating);
        // GeoClue is running exactly when the manager still updates, so a refusal leaves nothing
        // running.
        EXPECT_EQ(geoClue.running().has_value(), c.stillUpdating);
    }
}

TEST_F(LocationManagerTest, AskedForTheAccuracyAndDistanceFilter) {
    geoClue.install();
    // kAccuracyBest becomes AccuracyExact, and the distance filter is passed to GeoClue as its
    // threshold, 100.
    manager->setDesiredAccuracy(LocationManager::kAccuracyBest);
    manager->setDistanceFilter(100);
    manager->startUpdatingLocation();
    ASSERT_TRUE(geoClue.running());
    EXPECT_EQ(geoClue.running()->accuracy, GeoClueClient::AccuracyExact);
    EXPECT_EQ(geoClue.running()->distanceThreshold, 100u);

    struct Case {
        double metres;
        GeoClueClient::AccuracyLevel level;
    };
    // Larger distances give coarser levels. Only these five points are checked, not the boundaries
    // between levels.
    for (const Case& c :
         {Case{10, GeoClueClient::AccuracyExact}, Case{100, GeoClueClient::AccuracyStreet},
          Case{1000, GeoClueClient::AccuracyNeighborhood}, Case{3000, GeoClueClient::AccuracyCity},
          Case{100000, GeoClueClient::AccuracyCountry}}) {
        EXPECT_EQ(kits::GeoClueProvider::accuracyLevel(c.metres), c.level) << c.metres;
    }
}

TEST_F(LocationManagerTest, UpdatesReachTheDelegateOnTheMainLoopUntilStopped) {
    geoClue.install();
    manager->startUpdatingLocation();
    geoClue.answerStart(GeoClueClient::StartAnswer::Started);
    const GeoLocation first{39.9087, 116.3975, 20};
    const GeoLocation second{31.2304, 121.4737, 35};
    // An update from GeoClue is queued, not delivered, until runLoop.
    geoClue.updateLocation(first);
    EXPECT_TRUE(recorder->locations.empty());
    runLoop();
    geoClue.updateLocation(second);
    runLoop();
    // Both updates arrive, in the order sent.
    EXPECT_EQ(recorder->locations, (std::vector<GeoLocation>{first, second}));

    // An update already on its way when the updates stop is dropped.
    geoClue.updateLocation(first);
    manager->stopUpdatingLocation();
    runLoop();
    EXPECT_EQ(recorder->locations.size(), 2u);
    // Stopping also stops the GeoClue client.
    EXPECT_FALSE(geoClue.running());
}

TEST_F(LocationManagerTest, ARefusalIsRememberedForTheNextStart) {
    geoClue.install();
    manager->startUpdatingLocation();
    geoClue.answerStart(GeoClueClient::StartAnswer::AccessDenied);
    runLoop();
    EXPECT_EQ(recorder->statuses, std::vector{AuthorizationStatus::Denied});

    // A new manager on the same services fails at once with kDenied because Denied is remembered.
    // No second GeoClue start is made, so starts() stays 1.
    auto again = std::make_shared<LocationManager>();
    again->setDelegate(recorder);
    again->startUpdatingLocation();
    runLoop();
    EXPECT_EQ(geoClue.starts(), 1);
    EXPECT_EQ(recorder->errors,
              (std::vector{kits::LocationError::kDenied, kits::LocationError::kDenied}));
}

TEST_F(LocationManagerTest, WithoutGeoClueTheSettingsPositionOrNothing) {
    const GeoLocation fixed{30.5728, 104.0668, 0};
    // With no GeoClue, a fixed position makes the services count as enabled, and a start reports
    // that position through the loop.
    LocationServices::shared().configure({"qrv", fixed});
    ASSERT_TRUE(LocationManager::locationServicesEnabled());
    manager->requestAlwaysAuthorization();
    manager->startUpdatingLocation();
    runLoop();
    EXPECT_EQ(recorder->locations, std::vector{fixed});
    // With the fixed position, the status follows the request, AuthorizedAlways here.
    EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::AuthorizedAlways);

    // GeoClue comes first where it answers.
    geoClue.install();
    auto geoClueManager = std::make_shared<LocationManager>();
    geoClueManager->startUpdatingLocation();
    // The start is counted at once, without running the loop, which shows the manager went to
    // GeoClue rather than to the fixed position.
    EXPECT_EQ(geoClue.starts(), 1);

    // With neither GeoClue nor a position the services are disabled, and a start reports kDenied.
    LocationServices::shared().setGeoClueForTesting({});
    LocationServices::shared().configure({"qrv", std::nullopt});
    EXPECT_FALSE(LocationManager::locationServicesEnabled());
    auto disabled = std::make_shared<LocationManager>();
    disabled->setDelegate(recorder);
    disabled->startUpdatingLocation();
    runLoop();
    // Only this one kDenied is recorded, because the earlier managers reported no error.
    EXPECT_EQ(recorder->errors, std::vector{kits::LocationError::kDenied});
}

TEST(LocationServicesTest, FixedPositionText) {
    struct Case {
        const char* text;
        std::optional<GeoLocation> position;
    };
    // Text is read as "latitude,longitude" with a dot as the decimal point, and a space after the
    // comma is allowed. The third field comes out 0. Text is refused if it is empty, has one
    // number, uses comma decimals, has a latitude beyond 90 or a longitude beyond 180, or is not
    // numbers.
    const Case cases[] = {
        {"39.9087,116.3975", GeoLocation{39.9087, 116.3975, 0}},
        {"-33.86, 151.21", GeoLocation{-33.86, 151.21, 0}},
        {"", std::nullopt},
        {"39.9087", std::nullopt},
        {"39,9087;116,3975", std::nullopt},
        {"91,0", std::nullopt},
        {"0,181", std::nullopt},
        {"north,east", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocationServices::positionFromText(c.text), c.position) << c.text;
    }
}

} // namespace
