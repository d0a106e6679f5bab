#pragma once

#include "platform/kits/GeoLocation.h"
#include "platform/kits/LocationError.h"
#include "platform/kits/Placemark.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class HttpClient;
}

namespace kits {

// Finds the address of a position with a reverse-geocoding service that answers as Nominatim's
// "/reverse" does (JSON with an "address" object), asking for Chinese place names.
class Geocoder {
public:
    using Completion = std::function<void(const std::vector<Placemark>& placemarks,
                                          const std::optional<LocationError>& error)>;

    // The service's base address, such as "https://nominatim.openstreetmap.org".
    explicit Geocoder(std::string serviceUrl);
    ~Geocoder();

    // The completion runs once on the main run loop: with one placemark, or with no placemark
    // and an error (kGeocodeFoundNoResult, kNetwork). Destroying the geocoder cancels it.
    void reverseGeocodeLocation(const GeoLocation& location, Completion completion);

private:
    std::string serviceUrl_;
    std::unique_ptr<net::HttpClient> client_;
};

} // namespace kits
