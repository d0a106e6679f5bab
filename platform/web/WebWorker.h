#pragma once

#include "platform/foundation/OutsideWork.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

class QThread;

namespace ui {

// The thread web pages are parsed and laid out on, one job at a time, so that the main loop
// stays free while litehtml works (it cannot be sliced). Its stack holds litehtml's recursion
// for pages nested as deep as PageSource lets through.
//
// Used from the main thread. A job's answer comes back to the main loop, counted as outside work
// until then. A cancelled job's answer is never run; a job already running finishes first, and
// stays counted until it has. Both halves of a job are destroyed on the main thread, so what
// they hold may be main-thread only.
class WebWorker {
public:
    using Ticket = std::uint64_t;
    // The stack each job runs on.
    static constexpr std::size_t kStackBytes = 16u << 20;

    static WebWorker& shared();

    // Runs `work` on the worker, then `done` on the main loop.
    Ticket run(std::function<void()> work, std::function<void()> done);
    void cancel(Ticket ticket);
    // Whether a job's answer is still to come back, a cancelled job's included.
    bool busy() const { return !answers_->empty(); }

    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

private:
    struct Job {
        Ticket ticket = 0;
        std::function<void()> work;
    };
    struct Answer {
        std::function<void()> done;
        foundation::OutsideWork inFlight;
    };
    // The answers waiting for their work; main thread only.
    using Answers = std::unordered_map<Ticket, Answer>;

    WebWorker();
    void runJobs();

    Ticket lastTicket_ = 0;
    std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    // Runs as long as the process.
    QThread* thread_ = nullptr;
};

} // namespace ui
