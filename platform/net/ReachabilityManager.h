#pragma once

#include "platform/net/NetworkStatus.h"
#include "platform/net/RouteMonitor.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace net {

// The network reachability monitor: while monitoring, it reports the status on the main run
// loop once at the start and again whenever it changes.
class ReachabilityManager {
public:
    using StatusBlock = std::function<void(NetworkStatus status)>;

    // The shared monitor, watching the route netlink socket.
    static ReachabilityManager& sharedManager();
    explicit ReachabilityManager(std::unique_ptr<RouteMonitor> monitor);
    ~ReachabilityManager();
    ReachabilityManager(const ReachabilityManager&) = delete;
    ReachabilityManager& operator=(const ReachabilityManager&) = delete;

    void setReachabilityStatusChangeBlock(StatusBlock block);
    // False when the system cannot be watched; the status then stays unknown.
    bool startMonitoring();
    // Back to an unknown status; nothing more is reported.
    void stopMonitoring();
    // Unknown until the first report has run.
    NetworkStatus networkReachabilityStatus() const;

    // Stops monitoring and watches this monitor from now on.
    void setMonitorForTesting(std::unique_ptr<RouteMonitor> monitor);

private:
    struct State;

    std::unique_ptr<RouteMonitor> monitor_;
    std::shared_ptr<State> state_;
};

} // namespace net
