#pragma once

namespace net {

// Whether the device can reach the network, and how. A desktop is never on a cellular network.
enum class NetworkStatus {
    Unknown = -1,
    NotReachable = 0,
    ReachableViaWWAN = 1,
    ReachableViaWiFi = 2
};

} // namespace net
