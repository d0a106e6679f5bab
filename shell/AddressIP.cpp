/*
 * Reads the interface list and returns the address of the first IPv4 entry that is not loopback.
 * The list's own order decides which address that is.
 */
#include "shell/AddressIP.h"

#include <net/if.h>
#include <sys/socket.h>

std::optional<std::string> AddressIP::getIPAddress() {
    const auto addresses = net::InterfaceAddresses::list();
    return addresses ? firstIPv4Address(*addresses) : std::nullopt;
}

std::optional<std::string>
AddressIP::firstIPv4Address(const std::vector<net::InterfaceAddress>& addresses) {
    for (const auto& item : addresses) {
        if (item.family == AF_INET && !(item.flags & IFF_LOOPBACK)) {
            return item.address;
        }
    }
    return std::nullopt;
}
