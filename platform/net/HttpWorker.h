#pragma once

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpTransfer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net {

// One thread running a libcurl multi handle: transfers are added and cancelled from other
// threads, and each finished one is handed to `deliver` on this thread. A transfer that moves
// no data for its idle time-out ends as timed out. Between its steps the thread sleeps in
// curl_multi_poll until a socket, a deadline or new work wakes it.
//
// Transfers past HttpClient's connection limits wait, in the order added for each host, without
// a socket; their time-outs start when they run.
class HttpWorker {
public:
    using Deliver = std::function<void(std::uint64_t id, HttpOutcome outcome)>;

    explicit HttpWorker(Deliver deliver);
    // Drops every transfer still running, without delivering, and joins the thread.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void add(std::unique_ptr<HttpTransfer> transfer);
    void cancel(std::uint64_t id);

private:
    void run();
    void takeRequests();
    // Hands libcurl the waiting transfers the limits allow; whether it started any.
    bool startWaiting();
    void collectFinished();
    // Ends the transfers past their idle deadline and reports the progress that is due; the
    // milliseconds until the next deadline or report, at most the poll interval.
    int checkDeadlines();
    void end(std::map<std::uint64_t, std::unique_ptr<HttpTransfer>>::iterator running,
             HttpOutcome outcome);

    Deliver deliver_;
    const CurlLibrary* curl_;
    CURLM* multi_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<HttpTransfer>> added_;
    std::vector<std::uint64_t> cancelled_;
    bool stopping_ = false;
    // Owned by the worker thread.
    std::map<std::uint64_t, std::unique_ptr<HttpTransfer>> running_;
    std::map<std::string, std::deque<std::unique_ptr<HttpTransfer>>> waiting_;
    std::map<std::string, int> runningPerHost_;
    std::thread thread_;
};

} // namespace net
