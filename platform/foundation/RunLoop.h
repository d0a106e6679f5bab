#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace foundation {

class Timer;

// The main run loop: posted tasks, scheduled timers and the clock they run on.
//
// Posting is thread-safe; everything else belongs to the main thread. Tasks run in FIFO order,
// and one turn runs the tasks queued when it began and then the timers due when it began;
// work added by a turn waits for the next one.
class RunLoop {
public:
    // runUntilIdle stops after this many tasks and timer fires and reports it on stderr.
    static constexpr std::size_t kIdleLimit = 100000;

    static RunLoop& main();

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Queues a task for a later turn; callable from any thread. Wakes a waiting runUntil and
    // calls the wake handler.
    void post(std::function<void()> task);
    // Called (from the posting thread) whenever the loop gets new work: a post or a new timer.
    void setWakeHandler(std::function<void()> handler);

    // Seconds on the loop's clock.
    double now() const;
    // Switches to the manual clock and sets it to `start`; timers keep their deadlines.
    void useManualClock(double start = 0);
    void useRealClock();
    bool manualClock() const;
    // Drops every task and timer (invalidating the timers) and the wake handler, and goes back
    // to the real clock: the state of a fresh loop. Tests call useManualClock() after it.
    void reset();

    // Runs turns until nothing is ready; returns how many tasks and timer fires ran.
    std::size_t runUntilIdle();
    // Manual clock: moves time forward by `seconds`, firing each timer due on the way in
    // deadline order with now() at its deadline, and running ready tasks in between.
    // On the real clock it runs the loop for that long instead.
    void advance(double seconds);
    // Runs ready work, blocking while there is none, until the predicate holds (true) or
    // `timeoutSeconds` of real time have passed (false).
    bool runUntil(std::function<bool()> predicate, double timeoutSeconds);
    // Time until the earliest timer is due (0 when overdue), or nothing without timers.
    std::optional<double> secondsUntilNextTimer() const;
    // Runs one turn.
    void processPending();

private:
    friend class Timer;
    using TimerKey = std::pair<double, std::uint64_t>; // deadline, order of scheduling

    RunLoop();
    double nowLocked() const;
    std::size_t runTurn();
    std::size_t fireDueTimers(std::uint64_t scheduledBefore);
    bool readyLocked() const;
    void schedule(const std::shared_ptr<Timer>& timer);
    void unschedule(Timer& timer);
    void wake();

    mutable std::mutex mutex_;
    std::condition_variable workPosted_;
    std::deque<std::function<void()>> tasks_;
    std::map<TimerKey, std::shared_ptr<Timer>> timers_;
    std::uint64_t nextTimerSeq_ = 0;
    std::function<void()> wakeHandler_;
    bool manual_ = false;
    double manualNow_ = 0;
    const std::chrono::steady_clock::time_point origin_;
};

// Queues a task on the main loop.
void dispatchAsyncMain(std::function<void()> task);
// Runs a task on the main loop once `seconds` have passed on its clock.
void dispatchAfter(double seconds, std::function<void()> task);

} // namespace foundation
