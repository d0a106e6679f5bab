#pragma once

#include "platform/kits/AuthorizationStatus.h"
#include "platform/kits/GeoLocation.h"
#include "platform/kits/LocationError.h"

#include <vector>

namespace kits {

class LocationManager;

// What a location manager reports, always on the main run loop.
class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    // New positions, the latest last.
    virtual void didUpdateLocations(LocationManager& manager,
                                    const std::vector<GeoLocation>& locations) = 0;
    virtual void didFailWithError(LocationManager& manager, const LocationError& error) = 0;
    virtual void didChangeAuthorizationStatus(LocationManager&, AuthorizationStatus) {}
};

} // namespace kits
