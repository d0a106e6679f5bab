#include "tests/net/ClientHarness.h"

#include <atomic>
#include <sched.h>

namespace {

std::atomic<int> yields = 0;

} // namespace

// This program's calls to sched_yield, counted instead of made: a thread that yields in a loop
// while it waits spins instead of sleeping.
extern "C" int sched_yield() noexcept {
    ++yields;
    return 0;
}

namespace {

using HttpClientWaitTest = nettest::ClientHarness;

// Requests one after another, each sent once the last was answered: the loop waiting for an
// answer does not spin.
TEST_F(HttpClientWaitTest, RequestsOneAfterAnotherWaitWithoutSpinning) {
    auto client = std::make_unique<net::HttpClient>();
    yields = 0;
    for (int i = 0; i < 5; ++i) {
        auto outcome = std::make_shared<nettest::Outcome>();
        client->get(server.url("/next"), {}, recordSuccess(outcome), recordFailure(outcome));
        await(*outcome);
        ASSERT_TRUE(outcome->answer);
    }
    client.reset();
    EXPECT_EQ(yields, 0);
}

} // namespace
