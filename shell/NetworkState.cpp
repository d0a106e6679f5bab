/*
 * Reachability monitoring starts in the constructor of the shared instance. The function-local
 * static builds that instance only once, so monitoring starts once.
 */
#include "shell/NetworkState.h"

#include "platform/net/ReachabilityManager.h"

std::shared_ptr<NetworkState> NetworkState::state() {
    static const auto shared = std::make_shared<NetworkState>();
    return shared;
}

NetworkState::NetworkState() {
    getNetState();
}

void NetworkState::getNetState() {
    auto& manager = net::ReachabilityManager::sharedManager();
    manager.setReachabilityStatusChangeBlock([](net::NetworkStatus) {});
    manager.startMonitoring();
}
