/*
 * Holds the process's location-services state in one shared instance: the settings, the back-end
 * chosen lazily, an optional test factory for GeoClue clients and the authorization status.
 * configure and setGeoClueForTesting clear the cached choice, so the next enabled or makeProvider
 * call chooses again. That choice probes GeoClue on the bus unless a test factory is set.
 */
#include "platform/kits/LocationServices.h"

#include "platform/kits/FixedPositionProvider.h"
#include "platform/kits/GeoClueDBusClient.h"
#include "platform/kits/GeoClueProvider.h"

#include <charconv>
#include <cmath>

namespace kits {

LocationServices& LocationServices::shared() {
    static LocationServices services;
    return services;
}

std::optional<GeoLocation> LocationServices::positionFromText(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    auto number = [](std::string_view part) -> std::optional<double> {
        // Only leading spaces are skipped: " 116.4" parses, but "116.4 " does not, since
        // from_chars must reach the end of the part.
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        double value = 0;
        // from_chars reads a dot as the decimal point whatever the locale, so "39.9,116.4" gives
        // 39.9 and 116.4.
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size()) {
            return std::nullopt;
        }
        return value;
    };
    const auto latitude = number(text.substr(0, comma));
    const auto longitude = number(text.substr(comma + 1));
    // Out-of-range values give nothing, so "91,0" is refused. A parsed position has an accuracy of
    // 0.
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
        return std::nullopt;
    }
    return GeoLocation{*latitude, *longitude, 0};
}

void LocationServices::configure(Settings settings) {
    settings_ = std::move(settings);
    backend_.reset();
}

LocationServices::Backend LocationServices::backend() {
    if (!backend_) {
        // A set but empty factory counts as no GeoClue. The result is cached, so the bus is probed
        // only once per choice.
        const bool geoClue = geoClueForTesting_ ? static_cast<bool>(*geoClueForTesting_)
                                                : GeoClueDBusClient::serviceAnswers();
        if (geoClue) {
            backend_ = Backend::GeoClue;
        } else {
            // Without GeoClue, a configured fixed position is used; otherwise services are
            // disabled.
            backend_ = settings_.fixedPosition ? Backend::FixedPosition : Backend::None;
        }
    }
    return *backend_;
}

bool LocationServices::enabled() {
    return backend() != Backend::None;
}

std::shared_ptr<LocationProvider> LocationServices::makeProvider() {
    switch (backend()) {
    case Backend::GeoClue: {
        std::shared_ptr<GeoClueClient> client =
            geoClueForTesting_ ? (*geoClueForTesting_)() : std::make_shared<GeoClueDBusClient>();
        return std::make_shared<GeoClueProvider>(std::move(client), settings_.desktopId);
    }
    case Backend::FixedPosition:
        // fixedPosition holds a value here, as this back-end is chosen only when it is set.
        return std::make_shared<FixedPositionProvider>(*settings_.fixedPosition);
    case Backend::None:
        break;
    }
    return nullptr;
}

void LocationServices::setGeoClueForTesting(GeoClueFactory factory) {
    geoClueForTesting_ = std::move(factory);
    backend_.reset();
}

// Assigning a default-constructed instance clears the settings, cached back-end, test factory and
// status at once.
void LocationServices::resetForTesting() {
    *this = LocationServices();
}

} // namespace kits
