#pragma once

#include "platform/kits/LocationProvider.h"

namespace kits {

// One position given by the settings, where no location service runs: access is granted and the
// position comes once per start.
class FixedPositionProvider : public LocationProvider {
public:
    explicit FixedPositionProvider(GeoLocation position) : position_(position) {}

    void start(double accuracy, double distanceFilter, Events events) override;
    void stop() override {}

private:
    GeoLocation position_;
};

} // namespace kits
