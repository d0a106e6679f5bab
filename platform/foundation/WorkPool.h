#pragma once

#include "platform/foundation/Disposable.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace foundation {

// A few threads that run work off the main run loop and hand each job's answer back to it as a
// task: the one way the toolkit runs work on other threads.
//
// The rules:
// - run, cancelling (disposing the handle run gave), busy and stop belong to the main thread.
// - A job's work runs on one of the pool's threads with a stop token; its done runs on the main
//   loop after it, unless the job was cancelled first. The job is counted as outside work from
//   run until done has run or the job was cancelled (unless the pool says otherwise).
// - Both closures are destroyed on the main thread (the work comes back with its answer), save
//   once the pool is stopping: a job ending then is destroyed on its own thread, while the main
//   thread waits in stop() or after it gave up waiting. So a closure may hold what only the main
//   thread may free.
// - Work touches only what its closure holds (shared pointers, copies) and what lives until the
//   pools have stopped, never what the main thread frees without the pool's word. Work never
//   holds `this` of a main-thread object; done may, when that object cancels its jobs before it
//   goes, since a cancelled job's done never runs.
// - A job cancelled under way is told through its stop token, and left to finish on its thread if
//   its work does not look: it no longer counts against `threads`, so the next job starts on
//   another thread while the pool has fewer than `maxThreads`. Threads past `threads` end once
//   no job waits for them.
// - A job no thread takes, the pool having none and none starting (a thread or memory limit),
//   fails: its work never runs and its done runs as for a job that ended, run<T>'s with T{}.
//   While the pool has a thread, its jobs wait for it. stderr says once that a thread could not
//   start.
// - The program's end is explicit: endAll() stops every pool before Qt's application and the
//   shared text measurer go, and ends the process at once past a bound.
class WorkPool {
public:
    // Which queued job starts next.
    enum class Order { OldestFirst, NewestFirst };

    struct Options {
        // Jobs that run at once.
        std::size_t threads = 1;
        // Threads at most, those finishing jobs cancelled under way included; 0: `threads`.
        std::size_t maxThreads = 0;
        // The stack each thread runs on; 0: the system's default.
        std::size_t stackBytes = 0;
        Order order = Order::OldestFirst;
        // Whether a job counts as outside work until its answer ran: not for jobs that watch for
        // as long as they are wanted, which no driver should wait for.
        bool countsAsOutsideWork = true;
    };

    using Work = std::function<void(std::stop_token stop)>;
    using Done = std::function<void()>;

    // How long stopping waits for the jobs under way.
    static constexpr std::chrono::milliseconds kMaxStopWait{2000};

    explicit WorkPool(Options options);
    // Stops the pool within kMaxStopWait; threads still working then are left to end by themselves.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // Queues `work`, then `done` on the main loop; disposing the handle cancels the job. While a
    // stop that gave up waiting holds the pool, the job is dropped.
    Disposable run(Work work, Done done = {});
    // The same, with the value the work gives handed to `done`, or T{} when the job failed.
    template <typename T>
    Disposable run(std::function<T(std::stop_token)> work, std::function<void(T)> done) {
        auto value = std::make_shared<std::optional<T>>();
        return run([work = std::move(work), value](std::stop_token stop) { *value = work(stop); },
                   [done = std::move(done), value] { done(std::move(*value).value_or(T{})); });
    }

    // Whether a job is queued, running or waiting for its answer to run, cancelled jobs aside.
    bool busy() const;
    // Drops the queued jobs and the answers not yet run, tells the running jobs to stop and waits
    // for them until `bound` has passed; true when none is left running, and the pool then takes
    // jobs again on new threads.
    bool stop(std::chrono::milliseconds bound);

    // Stops every pool within kMaxStopWait; past it, flushes the standard streams and ends the
    // process at once with `exitCode`, never running the exit handlers under jobs still at work.
    static void endAll(int exitCode);
    // Stops every pool within `bound`; true when no job is left running.
    static bool stopAll(std::chrono::milliseconds bound);

private:
    struct State;

    std::shared_ptr<State> state_;
};

} // namespace foundation
