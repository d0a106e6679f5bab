#pragma once

#include "platform/kits/GeoLocation.h"

#include <functional>
#include <string>

namespace kits {

// A source of positions behind the location manager: GeoClue, a fixed position, or a fake.
// Its events may come on any thread.
class LocationProvider {
public:
    enum class Permission { Granted, Denied, Restricted };

    struct Events {
        // The answer to the request for access, once per start.
        std::function<void(Permission)> permission;
        std::function<void(const GeoLocation&)> location;
        // No position can be had; the provider keeps trying until stopped.
        std::function<void(const std::string& reason)> failure;
    };

    virtual ~LocationProvider() = default;
    // Starts delivering positions: `accuracy` in metres (0 or less: the best there is), and a
    // new position once the device has moved `distanceFilter` metres (0 or less: every one).
    virtual void start(double accuracy, double distanceFilter, Events events) = 0;
    // Events already on their way may still arrive; the manager drops them.
    virtual void stop() = 0;
};

} // namespace kits
