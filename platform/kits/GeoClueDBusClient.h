#pragma once

#include "platform/kits/GeoClueClient.h"

#include <memory>

namespace kits {

// GeoClue 2 on the system bus through GIO's D-Bus, loaded at run time: each start runs on a
// thread of its own with its own GLib main context, where GeoClue's signals arrive.
class GeoClueDBusClient : public GeoClueClient {
public:
    // Whether a GeoClue service answers on the system bus (it may be started on demand).
    static bool serviceAnswers();

    ~GeoClueDBusClient() override;

    void start(const std::string& desktopId, AccuracyLevel accuracy, unsigned distanceThreshold,
               Handlers handlers) override;
    void stop() override;

    struct Session;

private:
    std::shared_ptr<Session> session_;
};

} // namespace kits
