#include "tests/support/FixtureServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A connection to the server of `url`, closed with the object.
class Connection {
public:
    explicit Connection(const std::string& url) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(std::stoi(url.substr(17))));
        ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~Connection() { ::close(fd_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void get(const std::string& path) {
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        ::send(fd_, request.data(), request.size(), MSG_NOSIGNAL);
    }
    // Reads until the received text ends with `end`, or the connection ends; what came.
    std::string readUntil(const std::string& end = {}) {
        std::string received;
        char buffer[4096];
        while (end.empty() || !received.ends_with(end)) {
            const ssize_t length = ::recv(fd_, buffer, sizeof buffer, 0);
            if (length <= 0) {
                break;
            }
            received.append(buffer, static_cast<std::size_t>(length));
        }
        return received;
    }

private:
    int fd_;
};

// Stopping the server ends its connections at once: a kept-alive one answers nothing more and
// ends, without waiting out its keep-alive time-out.
TEST(FixtureServerTest, StoppingClosesKeptAliveConnections) {
    auto server = std::make_unique<testsupport::FixtureServer>();
    testsupport::FixtureServer::Reply held;
    held.held = true;
    server->setReply("/held", held);
    Connection kept(server->url());
    kept.get("/");
    ASSERT_TRUE(kept.readUntil("{}").starts_with("HTTP/1.1 200"));
    Connection waiting(server->url());
    waiting.get("/held");
    for (int i = 0; i < 20000 && server->requests().size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server->requests().size(), 2u);

    std::thread stopping([&] { server.reset(); });
    // The held request ends with the stop, answered or not: the stop has begun.
    waiting.readUntil("{}");
    kept.get("/");
    EXPECT_EQ(kept.readUntil(), "");
    stopping.join();
}

} // namespace
