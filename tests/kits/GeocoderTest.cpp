/*
 * Tests kits::Geocoder against a local FixtureServer. A reverse-geocode request goes to /reverse,
 * and the address object of the JSON reply becomes the address dictionary of one Placemark;
 * otherwise the request ends in a LocationError. The callback arrives through the main RunLoop, so
 * geocode() runs that loop on a manual clock until an Outcome is recorded. The cases cover which
 * reply fields map to which dictionary keys, which replies give no placemark and the error code of
 * each, and a refused connection.
 */
#include "platform/kits/Geocoder.h"

#include "platform/foundation/RunLoop.h"
#include "tests/support/FixtureServer.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FixtureServer;
using Address = std::map<std::string, std::string>;

// Holds the callback's two arguments. On failure the tests expect the placemarks to be empty and
// the error to be set.
struct Outcome {
    std::vector<kits::Placemark> placemarks;
    std::optional<kits::LocationError> error;
};

class GeocoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main loop is process-wide, so it is reset around each test, and the manual clock is
        // chosen before any request is made.
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
    }
    void TearDown() override { foundation::RunLoop::main().reset(); }

    // Reverse-geocodes a spot in Beijing with the service at `url` and waits for the answer.
    Outcome geocode(const std::string& url) {
        kits::Geocoder geocoder(url);
        std::optional<Outcome> outcome;
        geocoder.reverseGeocodeLocation({39.9087, 116.3975, 10},
                                        [&](const auto& placemarks, const auto& error) {
                                            outcome = Outcome{placemarks, error};
                                        });
        // If no outcome arrives within runUntil's limit, the expectation fails. value_or then
        // returns an empty Outcome, so the later assertions fail instead of value() throwing.
        EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return outcome.has_value(); }, 10));
        return outcome.value_or(Outcome{});
    }

    FixtureServer server;
};

TEST_F(GeocoderTest, AnAddressBecomesAPlacemarkWithTheServersNames) {
    struct Case {
        nlohmann::ordered_json address;
        Address dictionary;
    };
    // Each case pairs the server's address object with the expected keys Country, State, City,
    // SubLocality and Street. In the second case suburb, town and province fill SubLocality, City
    // and State. In the third, a road that is a number gives no Street.
    const Case cases[] = {
        {{{"road", "东长安街"},
          {"city_district", "东城区"},
          {"city", "北京市"},
          {"state", "北京市"},
          {"country", "中国"},
          {"country_code", "cn"}},
         {{"Country", "中国"},
          {"State", "北京市"},
          {"City", "北京市"},
          {"SubLocality", "东城区"},
          {"Street", "东长安街"}}},
        // Other names for the same levels; no road, no street.
        {{{"suburb", "武侯区"}, {"town", "簇桥"}, {"province", "四川省"}, {"country", "中国"}},
         {{"Country", "中国"}, {"State", "四川省"}, {"City", "簇桥"}, {"SubLocality", "武侯区"}}},
        {{{"country", "中国"}, {"road", 7}}, {{"Country", "中国"}}},
    };
    for (const auto& c : cases) {
        // The reply's content type carries a charset, which the client must accept.
        server.setReply("/reverse",
                        FixtureServer::Reply::json({{"place_id", 1}, {"address", c.address}},
                                                   "application/json; charset=utf-8"));
        const Outcome outcome = geocode(server.url("/"));
        EXPECT_FALSE(outcome.error);
        ASSERT_EQ(outcome.placemarks.size(), 1u);
        EXPECT_EQ(outcome.placemarks[0].addressDictionary, c.dictionary);
    }
    // Only the last request is checked, since every case sends the same coordinates.
    const auto request = server.requests().back();
    EXPECT_EQ(request.path, "/reverse");
    // Coordinates are sent with seven decimals, so 39.9087 becomes 39.9087000.
    EXPECT_EQ(request.queryFields, (FixtureServer::Fields{{"format", "jsonv2"},
                                                          {"lat", "39.9087000"},
                                                          {"lon", "116.3975000"},
                                                          {"addressdetails", "1"},
                                                          {"accept-language", "zh-CN"}}));
}

TEST_F(GeocoderTest, NoPlacemarkWithoutAnAddress) {
    struct Case {
        const char* name;
        FixtureServer::Reply reply;
        int code;
    };
    // A body cut off inside the address object, so JSON parsing fails.
    FixtureServer::Reply broken;
    broken.body = "{\"address\": {";
    // A 500 status with the default body.
    FixtureServer::Reply failing;
    failing.status = 500;
    // Only the server's own error reply maps to kGeocodeFoundNoResult. An address that is a string
    // rather than an object, a broken body and a server error all map to kNetwork.
    const Case cases[] = {
        {"not found", FixtureServer::Reply::json({{"error", "Unable to geocode"}}),
         kits::LocationError::kGeocodeFoundNoResult},
        {"no address", FixtureServer::Reply::json({{"address", "中国"}}),
         kits::LocationError::kNetwork},
        {"not JSON", broken, kits::LocationError::kNetwork},
        {"server error", failing, kits::LocationError::kNetwork},
    };
    for (const auto& c : cases) {
        server.setReply("/reverse", c.reply);
        const Outcome outcome = geocode(server.url());
        EXPECT_TRUE(outcome.placemarks.empty()) << c.name;
        ASSERT_TRUE(outcome.error) << c.name;
        EXPECT_EQ(outcome.error->code, c.code) << c.name;
    }
}

TEST_F(GeocoderTest, ServerDown) {
    // Nothing answers at refusingUrl, so the failure comes from the connection and is reported as
    // kNetwork.
    const Outcome outcome = geocode(FixtureServer::refusingUrl());
    EXPECT_TRUE(outcome.placemarks.empty());
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, kits::LocationError::kNetwork);
}

} // namespace
