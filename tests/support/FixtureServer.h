#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// An HTTP server on 127.0.0.1 at a free port, in its own threads, for tests of requests: it
// gives each path the reply set last for it, else the reply set last for all, and records each
// request it receives.
class FixtureServer {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // What the server answers.
    struct Reply {
        int status = 200;
        std::string contentType = "application/json";
        std::string body = "{}";
        // Waits this long before answering (the server's shutdown ends the wait).
        double delaySeconds = 0;
        // Then waits for release() (or the server's shutdown) before answering.
        bool held = false;
        // Announces the whole body, sends half of it and closes the connection.
        bool cutOff = false;
        // Sends half of the body, waits this long (the server's shutdown ends the wait), then
        // the rest.
        double pauseAtHalf = 0;
        // More response headers, such as Location.
        std::vector<std::pair<std::string, std::string>> headers = {};
        // The body sent this many times over, produced as it goes out.
        std::size_t repeat = 1;
        // Sent chunked, without a Content-Length.
        bool chunked = false;
        // Sent without a Content-Length of the server's own (only those among `headers`), the
        // connection closed at its end.
        bool withoutLength = false;
        // The body goes out in pieces of this many bytes (0: one piece), each after the first
        // following a pause of pieceDelaySeconds (the server's shutdown ends the pause).
        std::size_t pieceBytes = 0;
        double pieceDelaySeconds = 0;

        static Reply json(const nlohmann::ordered_json& answer,
                          std::string contentType = "application/json");
    };

    // A part of a multipart form.
    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string content;
    };

    // A request as received, its texts decoded.
    struct Request {
        std::string method;
        std::string path;
        std::string query; // as sent, still escaped
        Fields queryFields;
        std::string contentType;
        Fields formFields; // of a URL-encoded body
        std::vector<Part> parts;
        int remotePort = 0;
    };

    FixtureServer();
    ~FixtureServer();
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "/") const;
    void setReply(Reply reply);
    // The reply for one path (without its query), ahead of the one for all.
    void setReply(const std::string& path, Reply reply);
    // Lets held replies answer, now and from now on.
    void release();
    std::vector<Request> requests() const;
    // Bytes of streamed bodies (repeated, chunked or in pieces) handed to the connections.
    std::uint64_t streamedBytes() const;
    // Whether requests are recorded (they are at first); a long run may turn it off.
    void setRecording(bool record);

    // An address where nothing listens: a port that was bound and closed again.
    static std::string refusingUrl(const std::string& path = "/");

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace testsupport
