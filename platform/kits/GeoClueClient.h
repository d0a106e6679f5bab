#pragma once

#include "platform/kits/GeoLocation.h"

#include <functional>
#include <string>

namespace kits {

// A client of the GeoClue 2 service, one level above D-Bus: the calls the application makes and
// the service's answers. Answers may come on any thread.
class GeoClueClient {
public:
    // GeoClue's accuracy levels.
    enum AccuracyLevel : unsigned {
        AccuracyCountry = 1,
        AccuracyCity = 4,
        AccuracyNeighborhood = 5,
        AccuracyStreet = 6,
        AccuracyExact = 8,
    };

    // How the service answered the start: it runs, the user (through GeoClue's agent) refused,
    // the service refused the application any client, or the call failed.
    enum class StartAnswer { Started, AccessDenied, ClientRefused, Failed };

    struct Handlers {
        std::function<void(StartAnswer, const std::string& message)> started;
        // GeoClue's LocationUpdated signal, with the new location object's properties.
        std::function<void(const GeoLocation&)> locationUpdated;
    };

    virtual ~GeoClueClient() = default;
    // Gets a client, sets its desktop id, accuracy level and distance threshold (metres, 0 for
    // every update), and starts it.
    virtual void start(const std::string& desktopId, AccuracyLevel accuracy,
                       unsigned distanceThreshold, Handlers handlers) = 0;
    virtual void stop() = 0;
};

} // namespace kits
