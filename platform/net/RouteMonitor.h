#pragma once

#include "platform/net/NetworkStatus.h"

#include <functional>

namespace net {

// Watches the system's links, addresses and routes; the reachability manager's source.
class RouteMonitor {
public:
    virtual ~RouteMonitor() = default;
    // `changed` runs after start (once for the state at the start) and after every change, on
    // the main loop or a thread of the monitor's; false when watching cannot begin.
    virtual bool start(std::function<void()> changed) = 0;
    // `changed` does not run after stop() returns.
    virtual void stop() = 0;
    // The status now; callable from any thread.
    virtual NetworkStatus currentStatus() = 0;
};

} // namespace net
