#pragma once

#include "platform/kits/AuthorizationStatus.h"
#include "platform/kits/GeoClueClient.h"
#include "platform/kits/GeoLocation.h"
#include "platform/kits/LocationProvider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kits {

// The device's location services: the back-end, chosen on first use (GeoClue 2 where its
// service answers on the system bus, else the fixed position of the settings, else none:
// services disabled), and the application's authorization.
class LocationServices {
public:
    struct Settings {
        // The application's desktop file name, which GeoClue asks for.
        std::string desktopId;
        std::optional<GeoLocation> fixedPosition;
    };
    using GeoClueFactory = std::function<std::shared_ptr<GeoClueClient>()>;

    static LocationServices& shared();
    // "latitude,longitude" in degrees; nothing for any other text.
    static std::optional<GeoLocation> positionFromText(std::string_view text);

    // Set by the application before the first use; the back-end is chosen again.
    void configure(Settings settings);
    bool enabled();
    // A new source of positions; null when services are disabled.
    std::shared_ptr<LocationProvider> makeProvider();

    AuthorizationStatus authorizationStatus() const { return status_; }
    void setAuthorizationStatus(AuthorizationStatus status) { status_ = status; }

    // Stands in for GeoClue: its clients come from the factory; an empty factory means no
    // GeoClue answers.
    void setGeoClueForTesting(GeoClueFactory factory);
    // No settings, no choice made, authorization not determined; GeoClue probed for real again.
    void resetForTesting();

private:
    enum class Backend { GeoClue, FixedPosition, None };

    Backend backend();

    Settings settings_;
    std::optional<Backend> backend_;
    std::optional<GeoClueFactory> geoClueForTesting_;
    AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
};

} // namespace kits
