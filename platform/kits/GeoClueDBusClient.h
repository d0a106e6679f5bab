#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/kits/GeoClueClient.h"

namespace kits {

// GeoClue 2 on the system bus through GIO's D-Bus, loaded at run time: each start runs as a job of
// a work pool with its own GLib main context, where GeoClue's signals arrive, until stopped.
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
    foundation::Disposable session_;
};

} // namespace kits
