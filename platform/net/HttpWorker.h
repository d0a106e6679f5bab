#pragma once

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpTransfer.h"

#include <atomic>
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
// no data for its idle time-out ends as timed out.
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
    // Tells the thread there is new work, waking it unless it is lingering.
    void wake();
    // Looks for new work for a short while; whether some came.
    bool linger();
    void takeRequests();
    // Hands libcurl the waiting transfers the limits allow; whether it started any.
    bool startWaiting();
    // Whether a transfer ended.
    bool collectFinished();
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
    std::atomic<bool> newWork_ = false;
    std::atomic<bool> lingering_ = false;
    // Owned by the worker thread.
    std::map<std::uint64_t, std::unique_ptr<HttpTransfer>> running_;
    std::map<std::string, std::deque<std::unique_ptr<HttpTransfer>>> waiting_;
    std::map<std::string, int> runningPerHost_;
    std::thread thread_;
};

} // namespace net
