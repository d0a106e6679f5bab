/*
 * Adapts a GeoClue client to the location-provider interface. start turns the accuracy in metres
 * into a GeoClue level and the distance filter into a whole-metre threshold. It maps the client's
 * start answer to a permission or failure event and passes locations straight through. stop
 * forwards to the client.
 */
#include "platform/kits/GeoClueProvider.h"

#include <cmath>

namespace kits {

GeoClueProvider::GeoClueProvider(std::shared_ptr<GeoClueClient> client, std::string desktopId)
    : client_(std::move(client)), desktopId_(std::move(desktopId)) {}

// Picks the finest level whose band holds the accuracy: 50 gives Exact, 500 Street, 2000
// Neighborhood, 50000 City, and 100000 or more Country. Zero or negative (the best there is) falls
// in the first band, Exact.
GeoClueClient::AccuracyLevel GeoClueProvider::accuracyLevel(double accuracy) {
    if (accuracy < 100) {
        return GeoClueClient::AccuracyExact;
    }
    if (accuracy < 1000) {
        return GeoClueClient::AccuracyStreet;
    }
    if (accuracy < 3000) {
        return GeoClueClient::AccuracyNeighborhood;
    }
    return accuracy < 100000 ? GeoClueClient::AccuracyCity : GeoClueClient::AccuracyCountry;
}

void GeoClueProvider::start(double accuracy, double distanceFilter, Events events) {
    // Rounded to whole metres, so 12.6 gives 13. Zero or less, meaning every position, becomes 0.
    const unsigned threshold =
        distanceFilter > 0 ? static_cast<unsigned>(std::lround(distanceFilter)) : 0;
    GeoClueClient::Handlers handlers;
    // Only Failed reaches the failure event with the client's message. The other answers become
    // permissions, with ClientRefused counting as Restricted.
    handlers.started = [events](GeoClueClient::StartAnswer answer, const std::string& message) {
        switch (answer) {
        case GeoClueClient::StartAnswer::Started:
            events.permission(Permission::Granted);
            break;
        case GeoClueClient::StartAnswer::AccessDenied:
            events.permission(Permission::Denied);
            break;
        case GeoClueClient::StartAnswer::ClientRefused:
            events.permission(Permission::Restricted);
            break;
        case GeoClueClient::StartAnswer::Failed:
            events.failure(message);
            break;
        }
    };
    handlers.locationUpdated = events.location;
    client_->start(desktopId_, accuracyLevel(accuracy), threshold, std::move(handlers));
}

void GeoClueProvider::stop() {
    client_->stop();
}

} // namespace kits
