/*
 * Runs a loopback HTTP server on its own thread that sends the same prebuilt JSON reply for every
 * complete request. The constructor binds to a kernel-chosen port and starts serve. serve polls an
 * eventfd, the listening socket and every open connection, buffers the bytes each connection
 * sends, and answers each whole request. The destructor writes to the eventfd to stop the loop,
 * then joins the thread and closes both descriptors.
 */
#include "bench/OneThreadServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdint>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string_view>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

// The length of the first whole request in `received` (its headers and the body their
// Content-Length announces), or 0 while it has not all come.
std::size_t requestLength(std::string_view received) {
    const std::size_t headersEnd = received.find("\r\n\r\n");
    if (headersEnd == std::string_view::npos) {
        return 0;
    }
    std::string headers(received.substr(0, headersEnd));
    // Lower-casing makes the header-name match case-insensitive. Prefixing "\r\n" means the name
    // only matches at the start of a header line.
    std::transform(headers.begin(), headers.end(), headers.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t body = 0;
    if (const std::size_t field = headers.find("\r\ncontent-length:"); field != std::string::npos) {
        // 17 is the length of "\r\ncontent-length:"; stoul skips the spaces before the number.
        body = std::stoul(headers.substr(field + 17));
    }
    // For example, a blank line found at 40 and Content-Length 10 give 40 + 4 + 10 = 54 bytes.
    const std::size_t length = headersEnd + 4 + body;
    return received.size() >= length ? length : 0;
}

} // namespace

OneThreadServer::OneThreadServer(std::string json)
    : reply_("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(json.size()) +
             "\r\nContent-Type: application/json\r\nKeep-Alive: timeout=5, max=1000000\r\n\r\n" +
             json),
      listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), stop_(eventfd(0, EFD_CLOEXEC)) {
    // The zeroed port asks the kernel for a free one, which getsockname then reads back. If any
    // step fails, port_ stays 0.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        listen(listener_, 16) == 0 &&
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port_ = ntohs(address.sin_port);
    }
    thread_ = std::thread([this] { serve(); });
}

OneThreadServer::~OneThreadServer() {
    const std::uint64_t one = 1;
    // Writing 1 to the eventfd makes it readable, which wakes poll in serve and ends its loop
    // before the join.
    [[maybe_unused]] const auto written = write(stop_, &one, sizeof one);
    thread_.join();
    close(listener_);
    close(stop_);
}

std::string OneThreadServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void OneThreadServer::serve() {
    // What each connection has sent and not yet been answered.
    std::map<int, std::string> connections;
    std::vector<pollfd> watched;
    char buffer[16384];
    while (true) {
        // Rebuilt each pass because the connections change. Indexes 0 and 1 are always the stop
        // event and the listener, and connections start at index 2.
        watched = {{stop_, POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const auto& [fd, received] : connections) {
            watched.push_back({fd, POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), -1) < 0 || watched[0].revents != 0) {
            break;
        }
        if (watched[1].revents & POLLIN) {
            const int accepted = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted >= 0) {
                const int on = 1;
                // Nagle's delay is turned off so each small reply goes out at once.
                setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                // Inserts an empty buffer. The new socket is only polled from the next pass.
                connections[accepted];
            }
        }
        for (auto entry = watched.begin() + 2; entry != watched.end(); ++entry) {
            if (entry->revents == 0) {
                continue;
            }
            auto& received = connections[entry->fd];
            const ssize_t got = recv(entry->fd, buffer, sizeof buffer, 0);
            // Any revents, hang-up and error included, leads to a recv. A result of 0 or less
            // closes the connection.
            bool open = got > 0;
            if (open) {
                received.append(buffer, static_cast<std::size_t>(got));
            }
            // Several pipelined requests in one read are each answered in turn. A partial send
            // counts as failure and closes the connection.
            while (open) {
                const std::size_t length = requestLength(received);
                if (length == 0) {
                    break;
                }
                received.erase(0, length);
                open = send(entry->fd, reply_.data(), reply_.size(), MSG_NOSIGNAL) ==
                       static_cast<ssize_t>(reply_.size());
            }
            if (!open) {
                close(entry->fd);
                connections.erase(entry->fd);
            }
        }
    }
    for (const auto& [fd, received] : connections) {
        close(fd);
    }
}

} // namespace bench
