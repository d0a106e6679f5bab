#pragma once

#include <string>
#include <thread>

namespace bench {

// An HTTP/1.1 server on 127.0.0.1 at a free port that answers every request with one JSON body,
// serving all its connections from one thread: two clients measured against each other then meet
// the same server thread wherever the scheduler puts it, instead of one thread each that may
// settle on the measured thread's CPU for one of them and on another CPU for the other.
class OneThreadServer {
public:
    explicit OneThreadServer(std::string json);
    ~OneThreadServer();
    OneThreadServer(const OneThreadServer&) = delete;
    OneThreadServer& operator=(const OneThreadServer&) = delete;

    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path) const;

private:
    void serve();

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    int stop_ = -1;
    std::thread thread_;
};

} // namespace bench
