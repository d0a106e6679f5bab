/*
 * Runs an httplib server on a loopback port in a background thread and sends every GET and POST to
 * State::handle. handle records the request, picks the reply for its path or the reply for all
 * paths, waits as that reply asks, and then sends the body in one of several ways. State's mutex
 * guards the replies, the recorded requests and the flags. Every wait sleeps on the one condition
 * variable `stopped`, which release() and the destructor notify. The constructor returns only once
 * the server runs, and the destructor stops the server, shuts its connections, sets `stopping`,
 * wakes every wait and joins the thread, in that order.
 */
#include "tests/support/FixtureServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <httplib.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

// "a=1&b=2" decoded, in order.
FixtureServer::Fields decodeFields(const std::string& text) {
    // Splits on '&', then on the first '=' of each pair, and a pair without '=' gets an empty
    // value. So "a=1&&b" yields ("a","1"), ("","") and ("b",""), while a trailing '&' adds no
    // pair.
    FixtureServer::Fields fields;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string pair = text.substr(start, end - start);
        std::size_t equals = pair.find('=');
        std::string name = pair.substr(0, equals);
        std::string value = equals == std::string::npos ? "" : pair.substr(equals + 1);
        // The second argument also decodes '+' as a space, as form encoding requires.
        fields.emplace_back(httplib::detail::decode_url(name, true),
                            httplib::detail::decode_url(value, true));
        start = end + 1;
    }
    return fields;
}

// Shuts down the connections accepted on `port`, so that a kept-alive one ends now instead of
// after its keep-alive time-out. httplib keeps no list of them: they are the process's sockets
// connected from that local port.
void closeConnections(int port) {
    // Entries that are not sockets, such as this iterator's own directory descriptor, fail
    // getsockname and are skipped.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        // Requiring a peer leaves the listening socket itself alone, because it is bound to the
        // port but not connected.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) == 0 &&
            local.sin_family == AF_INET && ntohs(local.sin_port) == port &&
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0) {
            ::shutdown(fd, SHUT_RDWR);
        }
    }
}

} // namespace

struct FixtureServer::State {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    // Never cleared, so a held reply set after release() does not wait.
    bool released = false;
    bool recording = true;
    Reply reply;
    std::map<std::string, Reply> pathReplies;
    std::vector<Request> requests;
    // Atomic because content providers add to it on connection threads while streamedBytes() reads
    // it without the lock.
    std::atomic<std::uint64_t> streamed = 0;

    // Waits for `seconds` unless the server stops first; false when it stops.
    bool pause(double seconds) {
        // Returns false when woken by shutdown, which the callers use to end a stream early.
        std::unique_lock lock(mutex);
        return !stopped.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [this] { return stopping; });
    }

    // Hands the reply's body to the sink in its pieces, `repeat` times over.
    bool stream(const Reply& answer, httplib::DataSink& sink) {
        const std::string& body = answer.body;
        // A pieceBytes of 0 sends the body as one piece. An empty body writes nothing in any
        // round.
        const std::size_t piece = answer.pieceBytes ? answer.pieceBytes : body.size();
        bool first = true;
        for (std::size_t round = 0; round < answer.repeat; ++round) {
            for (std::size_t at = 0; at < body.size(); at += piece) {
                // Only the very first piece goes without a pause, even across rounds. A 10-byte
                // body with 4-byte pieces and repeat 2 goes out as 4, 4, 2, 4, 4, 2 bytes with
                // five pauses.
                if (!first && answer.pieceDelaySeconds > 0 && !pause(answer.pieceDelaySeconds)) {
                    return false;
                }
                first = false;
                const std::size_t length = std::min(piece, body.size() - at);
                // A failed write, such as one to a client that has gone, ends the stream.
                if (!sink.write(body.data() + at, length)) {
                    return false;
                }
                streamed += length;
            }
        }
        return true;
    }

    void handle(const httplib::Request& in, httplib::Response& out,
                const httplib::ContentReader* reader) {
        Request request;
        request.method = in.method;
        request.path = in.path;
        request.remotePort = in.remote_port;
        request.contentType = in.get_header_value("Content-Type");
        // The query comes from the raw target so that it keeps its escapes, while path has none of
        // the query.
        if (auto mark = in.target.find('?'); mark != std::string::npos) {
            request.query = in.target.substr(mark + 1);
            request.queryFields = decodeFields(request.query);
        }
        // Each part header opens a new Part, and the content that follows is appended to the last
        // one opened.
        if (reader && in.is_multipart_form_data()) {
            (*reader)(
                [&](const httplib::MultipartFormData& part) {
                    request.parts.push_back({part.name, part.filename, part.content_type, {}});
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    request.parts.back().content.append(data, length);
                    return true;
                });
        } else if (reader) {
            // Other POST bodies are read whole, but only URL-encoded ones are parsed. A GET has no
            // reader and so no body.
            std::string body;
            (*reader)([&](const char* data, std::size_t length) {
                body.append(data, length);
                return true;
            });
            if (request.contentType.starts_with("application/x-www-form-urlencoded")) {
                request.formFields = decodeFields(body);
            }
        }
        Reply answer;
        {
            // The request is recorded before any wait, so a test can see it while its reply is
            // still delayed or held. The waits release the mutex, so other requests and setReply
            // calls go on meanwhile.
            std::unique_lock lock(mutex);
            auto forPath = pathReplies.find(request.path);
            answer = forPath == pathReplies.end() ? reply : forPath->second;
            if (recording) {
                requests.push_back(std::move(request));
            }
            stopped.wait_for(lock, std::chrono::duration<double>(answer.delaySeconds),
                             [this] { return stopping; });
            if (answer.held) {
                stopped.wait(lock, [this] { return stopping || released; });
            }
        }
        out.status = answer.status;
        for (const auto& [name, value] : answer.headers) {
            out.set_header(name, value);
        }
        // The options are checked in this order and only the first that applies counts: pause at
        // half, no length, chunked stream, streamed with length, plain, cut off.
        if (answer.pauseAtHalf > 0) {
            out.set_content_provider(answer.body.size(), answer.contentType,
                                     [this, body = answer.body, pause = answer.pauseAtHalf](
                                         std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // httplib calls the provider again with the offset
                                         // reached so far. For an 11-byte body, the first call
                                         // writes 5 bytes and waits, and the second, at offset 5,
                                         // writes the other 6.
                                         std::size_t half = body.size() / 2;
                                         if (offset < half) {
                                             sink.write(body.data(), half);
                                             std::unique_lock lock(mutex);
                                             stopped.wait_for(lock,
                                                              std::chrono::duration<double>(pause),
                                                              [this] { return stopping; });
                                             return true;
                                         }
                                         sink.write(body.data() + offset, body.size() - offset);
                                         return true;
                                     });
            return;
        }
        if (answer.withoutLength) {
            out.set_content_provider(answer.contentType,
                                     [body = answer.body](std::size_t, httplib::DataSink& sink) {
                                         sink.write(body.data(), body.size());
                                         sink.done();
                                         return true;
                                     });
            return;
        }
        // Only these three options go through stream() and so count toward streamedBytes().
        const bool streamed = answer.repeat != 1 || answer.chunked || answer.pieceBytes > 0;
        if (streamed && answer.chunked) {
            out.set_chunked_content_provider(answer.contentType,
                                             [this, answer](std::size_t, httplib::DataSink& sink) {
                                                 const bool sent = stream(answer, sink);
                                                 if (sent) {
                                                     // done() only after a full send; returning false
                                                     // otherwise drops the connection.
                                                     sink.done();
                                                 }
                                                 return sent;
                                             });
            return;
        }
        if (streamed) {
            // The announced length covers every round: a 10-byte body repeated 3 times announces
            // 30.
            out.set_content_provider(
                answer.body.size() * answer.repeat, answer.contentType,
                [this, answer](std::size_t, std::size_t, httplib::DataSink& sink) {
                    return stream(answer, sink);
                });
            return;
        }
        if (!answer.cutOff) {
            out.set_content(answer.body, answer.contentType);
            return;
        }
        // Announces the whole length, writes half and returns false, so the connection drops and
        // the client gets a short body.
        out.set_content_provider(
            answer.body.size(), answer.contentType,
            [body = answer.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write(body.data(), body.size() / 2);
                return false;
            });
    }
};

FixtureServer::Reply FixtureServer::Reply::json(const nlohmann::ordered_json& answer,
                                                std::string contentType) {
    Reply reply;
    reply.contentType = std::move(contentType);
    reply.body = answer.dump();
    return reply;
}

FixtureServer::FixtureServer() : state_(std::make_unique<State>()) {
    State& state = *state_;
    // The high count lets one kept-alive connection carry a test's many requests, and nodelay
    // sends small pieces at once.
    state.server.set_keep_alive_max_count(1000000);
    state.server.set_tcp_nodelay(true);
    // The pattern matches every path, so one handler serves them all.
    state.server.Get(".*", [&state](const httplib::Request& in, httplib::Response& out) {
        state.handle(in, out, nullptr);
    });
    state.server.Post(
        ".*", [&state](const httplib::Request& in, httplib::Response& out,
                       const httplib::ContentReader& reader) { state.handle(in, out, &reader); });
    // A failure to bind leaves the port not positive, which the wait below checks so that it does
    // not spin for ever.
    state.port = state.server.bind_to_any_port("127.0.0.1");
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    // A stop() before the server runs would be lost, and the destructor would wait for ever.
    while (state.port > 0 && !state.server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FixtureServer::~FixtureServer() {
    // Connections first: an answer that waited for the shutdown is not sent.
    state_->server.stop();
    closeConnections(state_->port);
    {
        std::lock_guard lock(state_->mutex);
        // Set under the lock so that a waiter between checking its predicate and sleeping cannot
        // miss the notification.
        state_->stopping = true;
    }
    state_->stopped.notify_all();
    state_->thread.join();
}

std::string FixtureServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(state_->port) + path;
}

void FixtureServer::setReply(Reply reply) {
    std::lock_guard lock(state_->mutex);
    state_->reply = std::move(reply);
}

void FixtureServer::setReply(const std::string& path, Reply reply) {
    std::lock_guard lock(state_->mutex);
    state_->pathReplies[path] = std::move(reply);
}

void FixtureServer::release() {
    {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
    }
    state_->stopped.notify_all();
}

std::vector<FixtureServer::Request> FixtureServer::requests() const {
    // Returns a copy taken under the lock, safe from handlers that append meanwhile.
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::uint64_t FixtureServer::streamedBytes() const {
    return state_->streamed;
}

void FixtureServer::setRecording(bool record) {
    std::lock_guard lock(state_->mutex);
    state_->recording = record;
}

std::string FixtureServer::refusingUrl(const std::string& path) {
    // Binding to port 0 makes the kernel choose a free port, which getsockname then reads back
    // before the socket is closed.
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

} // namespace testsupport
