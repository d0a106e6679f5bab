#pragma once

#include "platform/net/InterfaceAddresses.h"

#include <optional>
#include <string>
#include <vector>

// The device's first IPv4 address.
class AddressIP {
public:
    // In dotted decimal form; nothing when the list cannot be had or holds no such address.
    static std::optional<std::string> getIPAddress();
    // The first IPv4 address in the list that is not the loopback's.
    static std::optional<std::string>
    firstIPv4Address(const std::vector<net::InterfaceAddress>& addresses);
};
