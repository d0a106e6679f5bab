#pragma once

#include "platform/net/NetworkStatus.h"

#include <optional>
#include <string>
#include <vector>

namespace net {

// One address of a network interface, as the system lists them.
struct InterfaceAddress {
    std::string name;
    // The address family (AF_INET is 2), or nothing for an interface listed without an address.
    std::optional<int> family;
    // The interface flags (IFF_UP, IFF_LOOPBACK, IFF_RUNNING ...).
    unsigned flags = 0;
    // The address in text form ("192.168.1.20", "fe80::1"); empty without an address.
    std::string address;
};

// The network stack's interface address list.
class InterfaceAddresses {
public:
    // In the system's order; nothing when the list cannot be had.
    static std::optional<std::vector<InterfaceAddress>> list();
    // Reachable (wired or Wi-Fi) when an interface other than the loopback is up and running
    // with an IPv4 address or a global IPv6 address.
    static NetworkStatus status(const std::vector<InterfaceAddress>& addresses);
};

} // namespace net
