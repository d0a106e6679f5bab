#pragma once

#include "platform/kits/GeoClueClient.h"
#include "platform/kits/LocationServices.h"

#include <memory>
#include <optional>
#include <string>

namespace testsupport {

// GeoClue as the location services' back-end: records what its client was asked and answers as
// the test says.
class FakeGeoClue {
public:
    struct Start {
        std::string desktopId;
        kits::GeoClueClient::AccuracyLevel accuracy;
        unsigned distanceThreshold;
    };

    // Makes the shared location services use this GeoClue.
    void install() {
        auto state = state_;
        kits::LocationServices::shared().setGeoClueForTesting(
            [state] { return std::make_shared<Client>(state); });
    }

    // The start the client was last asked for, while it runs.
    const std::optional<Start>& running() const { return state_->running; }
    int starts() const { return state_->starts; }

    void answerStart(kits::GeoClueClient::StartAnswer answer, const std::string& message = {}) {
        state_->handlers.started(answer, message);
    }
    void updateLocation(const kits::GeoLocation& location) {
        state_->handlers.locationUpdated(location);
    }

private:
    struct State {
        std::optional<Start> running;
        int starts = 0;
        kits::GeoClueClient::Handlers handlers;
    };

    class Client : public kits::GeoClueClient {
    public:
        explicit Client(std::shared_ptr<State> state) : state_(std::move(state)) {}
        void start(const std::string& desktopId, AccuracyLevel accuracy, unsigned distanceThreshold,
                   Handlers handlers) override {
            state_->running = Start{desktopId, accuracy, distanceThreshold};
            ++state_->starts;
            state_->handlers = std::move(handlers);
        }
        void stop() override { state_->running.reset(); }

    private:
        std::shared_ptr<State> state_;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace testsupport
