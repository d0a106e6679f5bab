#pragma once

#include "platform/net/RouteMonitor.h"

#include <thread>

namespace net {

// Watches the Linux route netlink socket (links, addresses, routes) on a thread of its own and
// reads the status from the interface address list.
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
    void watch(std::function<void()> changed);

    int socket_ = -1;
    int wakeup_ = -1;
    std::thread thread_;
};

} // namespace net
