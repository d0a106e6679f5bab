#pragma once

#include <memory>
#include <optional>
#include <string>

// Starts the network reachability monitoring once, for the rest of the run.
class NetworkState {
public:
    // The shared instance, created on the first call.
    static std::shared_ptr<NetworkState> state();
    // Starts monitoring (getNetState).
    NetworkState();

    // Gives the reachability monitor a status callback that does nothing, then starts it.
    void getNetState();
    // Nothing sets it.
    std::optional<std::string> ss() const { return std::nullopt; }
};
