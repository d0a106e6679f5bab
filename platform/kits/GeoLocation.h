#pragma once

namespace kits {

// A position on the Earth: degrees north and east, and its horizontal accuracy in metres.
struct GeoLocation {
    double latitude = 0;
    double longitude = 0;
    double horizontalAccuracy = 0;

    bool operator==(const GeoLocation&) const = default;
};

} // namespace kits
