#pragma once

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpFaults.h"
#include "tests/support/FixtureServer.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>

namespace nettest {

// What the callbacks of one request saw.
struct Outcome {
    int calls = 0;
    std::optional<nlohmann::ordered_json> answer;
    std::optional<net::HttpError> error;
    bool onLoopThread = true;
};

// Points the HTTP client at a libcurl that is not there, and puts the main loop on a manual clock:
// for a death test's child, where every request then fails.
inline void withoutLibcurl() {
    setenv(foundation::AppIdentity::current().environmentName("LIBCURL").c_str(),
           "/nonexistent/libcurl.so.4", 1);
    foundation::RunLoop::main().reset();
    foundation::RunLoop::main().useManualClock();
}

// A fixture server and the main loop on a manual clock; requests are sent from this thread,
// which runs the loop.
class ClientHarness : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
    }
    void TearDown() override {
        net::HttpFaults::failAt(std::nullopt);
        foundation::RunLoop::main().reset();
    }

    // Callbacks that record into `outcome`.
    net::HttpClient::Success recordSuccess(const std::shared_ptr<Outcome>& outcome) {
        return [outcome, loopThread = std::this_thread::get_id()](const auto& answer) {
            ++outcome->calls;
            outcome->answer = answer;
            outcome->onLoopThread &= std::this_thread::get_id() == loopThread;
        };
    }
    net::HttpClient::Failure recordFailure(const std::shared_ptr<Outcome>& outcome) {
        return [outcome, loopThread = std::this_thread::get_id()](const net::HttpError& error) {
            ++outcome->calls;
            outcome->error = error;
            outcome->onLoopThread &= std::this_thread::get_id() == loopThread;
        };
    }

    // Runs the loop until the request's callback ran, then until nothing is left to run.
    void await(const Outcome& outcome) {
        auto& loop = foundation::RunLoop::main();
        ASSERT_TRUE(loop.runUntil([&] { return outcome.calls > 0; }, 20));
        loop.runUntilIdle();
    }

    // Runs the loop until the server has received `count` requests. The server's threads do not
    // wake the loop, so it runs in short slices.
    void awaitReceived(std::size_t count) {
        auto received = [&] { return server.requests().size() >= count; };
        for (int i = 0; i < 20000 && !received(); ++i) {
            foundation::RunLoop::main().runUntil(received, 0.001);
        }
        ASSERT_EQ(server.requests().size(), count);
    }

    testsupport::FixtureServer server;
};

} // namespace nettest
