#pragma once

#include "platform/kits/GeoClueClient.h"
#include "platform/kits/LocationProvider.h"

#include <memory>
#include <string>

namespace kits {

// Positions from GeoClue 2: GeoClue's own permission answer becomes the manager's
// authorization.
class GeoClueProvider : public LocationProvider {
public:
    GeoClueProvider(std::shared_ptr<GeoClueClient> client, std::string desktopId);

    // The GeoClue level that gives at least the accuracy in metres.
    static GeoClueClient::AccuracyLevel accuracyLevel(double accuracy);

    void start(double accuracy, double distanceFilter, Events events) override;
    void stop() override;

private:
    std::shared_ptr<GeoClueClient> client_;
    std::string desktopId_;
};

} // namespace kits
