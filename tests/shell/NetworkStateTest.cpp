/*
 * Checks that the first NetworkState::state() call starts the shared reachability monitor once and
 * that later calls return the same object. A counting monitor stands in for the real one; it
 * reports Wi-Fi and calls its change callback as soon as it starts.
 */
#include "shell/NetworkState.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/ReachabilityManager.h"

#include <gtest/gtest.h>

namespace {

// Counts the starts and reports Wi-Fi once started.
class CountingRouteMonitor : public net::RouteMonitor {
public:
    explicit CountingRouteMonitor(int& starts) : starts_(starts) {}
    bool start(std::function<void()> changed) override {
        ++starts_;
        changed();
        return true;
    }
    void stop() override {}
    net::NetworkStatus currentStatus() override { return net::NetworkStatus::ReachableViaWiFi; }

private:
    int& starts_;
};

TEST(NetworkStateTest, TheSharedStateStartsTheSharedMonitorOnceForTheRun) {
    // Resetting the main loop at both ends keeps queued work from other tests out of this one, and
    // this one's out of the tests after it.
    foundation::RunLoop::main().reset();
    int starts = 0;
    auto& manager = net::ReachabilityManager::sharedManager();
    manager.setMonitorForTesting(std::make_unique<CountingRouteMonitor>(starts));

    const auto state = NetworkState::state();
    EXPECT_EQ(NetworkState::state(), state);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(state->ss());

    // The manager shows the monitor's Wi-Fi status only after the loop has run the work that the
    // change callback queued.
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(manager.networkReachabilityStatus(), net::NetworkStatus::ReachableViaWiFi);
    manager.stopMonitoring();
    foundation::RunLoop::main().reset();
}

} // namespace
