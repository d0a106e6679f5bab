#include "tests/net/ClientHarness.h"

#include <set>

namespace {

class HttpClientConnectionTest : public nettest::ClientHarness {};

// Many requests sent at once to one host go over at most the per-host connections, the rest
// waiting their turn, and all are answered.
TEST_F(HttpClientConnectionTest, ManyRequestsToOneHostShareTheHostsConnections) {
    constexpr int kRequests = 60;
    testsupport::FixtureServer::Reply reply;
    reply.contentType = "application/octet-stream";
    reply.body = "bytes";
    // Each answer waits a little, so requests overlap.
    reply.delaySeconds = 0.005;
    server.setReply(reply);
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
              static_cast<std::size_t>(net::HttpClient::kMaxConnectionsPerHost));
}

} // namespace
