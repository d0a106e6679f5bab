#pragma once

#include "platform/net/RouteMonitor.h"

namespace net {

// Watches the Linux route netlink socket (links, addresses, routes) from the main run loop and
// reads the status from the interface address list. Main thread.
class NetlinkRouteMonitor : public RouteMonitor {
public:
    NetlinkRouteMonitor() = default;
    ~NetlinkRouteMonitor() override;
    NetlinkRouteMonitor(const NetlinkRouteMonitor&) = delete;
    NetlinkRouteMonitor& operator=(const NetlinkRouteMonitor&) = delete;

    bool start(std::function<void()> changed) override;
    void stop() override;
    NetworkStatus currentStatus() override;

private:
    // Reads what the socket has; true when it held at least one route message.
    bool drain();

    int socket_ = -1;
};

} // namespace net
