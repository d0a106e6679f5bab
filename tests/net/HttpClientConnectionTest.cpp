#include "tests/net/ClientHarness.h"

#include <set>

namespace {

class HttpClientConnectionTest : public nettest::ClientHarness {};

// A few bytes answered after `delaySeconds`, so that requests sent together overlap.
testsupport::FixtureServer::Reply slowBytes(double delaySeconds) {
    testsupport::FixtureServer::Reply reply;
    reply.contentType = "application/octet-stream";
    reply.body = "bytes";
    reply.delaySeconds = delaySeconds;
    return reply;
}

// Many requests sent at once to one host go over at most the per-host connections, the rest
// waiting their turn, and all are answered.
TEST_F(HttpClientConnectionTest, ManyRequestsToOneHostShareTheHostsConnections) {
    constexpr int kRequests = 60;
    server.setReply(slowBytes(0.005));
    net::HttpClient client;
    int answered = 0;
    int failed = 0;
    for (int i = 0; i < kRequests; ++i) {
        client.getData(
            server.url("/item" + std::to_string(i)),
            [&](const std::vector<std::uint8_t>&) { ++answered; },
            [&](const net::HttpError&) { ++failed; });
    }
    ASSERT_TRUE(
        foundation::RunLoop::main().runUntil([&] { return answered + failed == kRequests; }, 20));
    EXPECT_EQ(answered, kRequests);
    std::set<int> connections;
    for (const auto& request : server.requests()) {
        connections.insert(request.remotePort);
    }
    EXPECT_LE(connections.size(),
              static_cast<std::size_t>(net::kMaxConnectionsPerHost));
}

// The connections a burst of requests opened are kept through a quiet spell of one request at a
// time, and the next burst goes over them again rather than over new ones.
TEST_F(HttpClientConnectionTest, ABurstsConnectionsAreKeptForTheNextBurst) {
    server.setReply(slowBytes(0.05));
    net::HttpClient client;
    int answered = 0;
    auto send = [&](int requests) {
        const int expected = answered + requests;
        for (int i = 0; i < requests; ++i) {
            client.getData(
                server.url("/item"), [&](const std::vector<std::uint8_t>&) { ++answered; },
                [](const net::HttpError&) {});
        }
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return answered == expected; }, 20));
    };
    const int burst = net::kMaxConnectionsPerHost;
    send(burst);
    send(1);
    send(1);
    send(burst);
    std::set<int> connections;
    for (const auto& request : server.requests()) {
        connections.insert(request.remotePort);
    }
    EXPECT_LE(connections.size(), static_cast<std::size_t>(burst));
}

// A request that waits its turn for a connection longer than its time-out is not timed out: the
// time-out starts when it is sent.
TEST_F(HttpClientConnectionTest, ARequestWaitingForAConnectionDoesNotTimeOut) {
    testsupport::FixtureServer::Reply reply;
    reply.contentType = "application/octet-stream";
    // Moving data for 0.9 seconds in all, never idle for the client's 0.5, with room for a slow
    // machine between them.
    reply.body = "01234567890123456789";
    reply.pieceBytes = 2;
    reply.pieceDelaySeconds = 0.1;
    server.setReply(reply);
    net::HttpClient client(0.5);
    const int requests = net::kMaxConnectionsPerHost + 1;
    int answered = 0;
    std::vector<net::HttpError> errors;
    for (int i = 0; i < requests; ++i) {
        client.getData(
            server.url("/slow" + std::to_string(i)),
            [&](const std::vector<std::uint8_t>&) { ++answered; },
            [&](const net::HttpError& error) { errors.push_back(error); });
    }
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return answered + static_cast<int>(errors.size()) == requests; }, 20));
    EXPECT_EQ(answered, requests);
}

} // namespace
