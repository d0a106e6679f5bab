#pragma once

#include <string>

namespace kits {

// Why a location manager could not deliver positions, or a geocoder an address.
struct LocationError {
    // No position can be had at the moment.
    static constexpr int kLocationUnknown = 0;
    // The user or the system refused location access.
    static constexpr int kDenied = 1;
    // The geocoding service could not be reached or gave an answer that cannot be read.
    static constexpr int kNetwork = 2;
    // The geocoding service knows no address there.
    static constexpr int kGeocodeFoundNoResult = 8;

    int code = kLocationUnknown;
    std::string description;
};

} // namespace kits
