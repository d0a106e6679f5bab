#pragma once

#include "platform/foundation/OutsideWork.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class QThread;

namespace ui {

// The thread web pages are parsed and laid out on, one job at a time, so that the main loop
// stays free while litehtml works (it cannot be sliced). Its stack holds litehtml's recursion
// for pages nested as deep as PageSource lets through.
//
// Used from the main thread. A job's answer comes back to the main loop, counted as outside work
// until then. A cancelled job's answer is never run. A job cancelled under way cannot be stopped:
// it is left to finish on its thread, which then ends, and the jobs after it go to a new thread,
// so that a page left behind holds up no other; once kMaxThreads run, it keeps its thread and stays
// counted until it is back. Both halves of a job are destroyed on the main thread, so what they
// hold may be main-thread only.
class WebWorker {
public:
    using Ticket = std::uint64_t;
    // The stack each job runs on.
    static constexpr std::size_t kStackBytes = 16u << 20;
    // Threads at most: the one taking jobs and those finishing jobs cancelled under way.
    static constexpr std::size_t kMaxThreads = 4;

    static WebWorker& shared();

    // Runs `work` on the worker, then `done` on the main loop.
    Ticket run(std::function<void()> work, std::function<void()> done);
    void cancel(Ticket ticket);
    // Whether a job's answer is still to come back, a cancelled job's included while it keeps its
    // thread.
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
    // A thread and the job it runs.
    struct Lane {
        QThread* thread = nullptr;
        // Guarded by mutex_.
        Ticket running = 0;
        bool leaving = false;
    };

    WebWorker();
    // Starts the thread that takes the jobs from now on.
    void startLane();
    // Lets go of the threads that have ended.
    void sweepLanes();
    void runJobs(Lane& lane);

    Ticket lastTicket_ = 0;
    std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    // Every thread not yet let go of; the one taking jobs is the only one not leaving. The lanes
    // and their threads run as long as the process.
    std::vector<std::unique_ptr<Lane>> lanes_;
};

} // namespace ui
