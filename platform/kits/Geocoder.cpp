/*
 * Reverse-geocodes a position with one HTTP GET to the service's /reverse path, writing the
 * coordinates as fixed seven-decimal text. It turns the JSON answer into at most one placemark,
 * whose address dictionary holds whichever of Country, State, City, SubLocality and Street the
 * answer fills. A readable address gives the placemark. An object with an "error" member gives
 * kGeocodeFoundNoResult. Anything else, and any HTTP error, gives kNetwork.
 */
#include "platform/kits/Geocoder.h"

#include "platform/net/HttpClient.h"

#include <array>
#include <charconv>
#include <initializer_list>

namespace kits {

namespace {

constexpr double kTimeoutSeconds = 20;

// The number without the process's locale (which may write a decimal comma).
std::string degrees(double value) {
    // Seven decimals, so 39.9042 becomes "39.9042000". Thirty-two characters fit any degree value
    // in range, and end.ptr marks where the written text stops.
    std::array<char, 32> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 7);
    return std::string(text.data(), end.ptr);
}

// The first of the service's address fields that it filled in with a text.
std::optional<std::string> firstOf(const nlohmann::ordered_json& address,
                                   std::initializer_list<const char*> fields) {
    for (const char* field : fields) {
        // Fields are tried in the list's order, so an earlier one wins. A field that is present
        // but empty or not text is passed over.
        auto it = address.find(field);
        if (it != address.end() && it->is_string() && !it->get<std::string>().empty()) {
            return it->get<std::string>();
        }
    }
    return std::nullopt;
}

std::optional<Placemark> placemark(const nlohmann::ordered_json& answer,
                                   const GeoLocation& location) {
    auto address = answer.find("address");
    if (address == answer.end() || !address->is_object()) {
        return std::nullopt;
    }
    struct Key {
        const char* name;
        std::initializer_list<const char*> fields;
    };
    // Each key's fields run from most to least preferred. An answer with "town" but no "city"
    // gives City from "town".
    const Key keys[] = {
        {"Country", {"country"}},
        {"State", {"state", "province", "region"}},
        {"City", {"city", "town", "village", "municipality"}},
        {"SubLocality", {"city_district", "district", "borough", "suburb", "county"}},
        {"Street", {"road"}},
    };
    // A placemark is returned whenever "address" is an object, even if no field matched and the
    // dictionary stays empty.
    Placemark mark{location, {}};
    for (const auto& key : keys) {
        if (auto value = firstOf(*address, key.fields)) {
            mark.addressDictionary.emplace(key.name, std::move(*value));
        }
    }
    return mark;
}

} // namespace

Geocoder::Geocoder(std::string serviceUrl)
    : serviceUrl_(std::move(serviceUrl)),
      client_(std::make_unique<net::HttpClient>(kTimeoutSeconds)) {
    while (!serviceUrl_.empty() && serviceUrl_.back() == '/') {
        serviceUrl_.pop_back();
    }
}

Geocoder::~Geocoder() = default;

void Geocoder::reverseGeocodeLocation(const GeoLocation& location, Completion completion) {
    const net::HttpFields fields = {{"format", "jsonv2"},
                                    {"lat", degrees(location.latitude)},
                                    {"lon", degrees(location.longitude)},
                                    {"addressdetails", "1"},
                                    {"accept-language", "zh-CN"}};
    client_->get(
        serviceUrl_ + "/reverse", fields,
        [location, completion](const nlohmann::ordered_json& answer) {
            if (auto mark = placemark(answer, location)) {
                completion({*mark}, std::nullopt);
            } else if (answer.is_object() && answer.contains("error")) {
                completion({}, LocationError{LocationError::kGeocodeFoundNoResult,
                                             "no address is known there"});
            } else {
                completion({}, LocationError{LocationError::kNetwork,
                                             "the geocoding answer cannot be read"});
            }
        },
        [completion](const net::HttpError& error) {
            completion({}, LocationError{LocationError::kNetwork, error.description});
        });
}

} // namespace kits
