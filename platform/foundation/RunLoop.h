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
#include <poll.h>
#include <utility>
#include <vector>

namespace foundation {

class Timer;

// The main run loop: posted tasks, scheduled timers and the clock they run on, and the file
// descriptors and real-time alarms of work the system does for it (sockets).
//
// Posting is thread-safe; everything else belongs to the main thread. Tasks run in FIFO order,
// and one turn runs the tasks queued when it began, then the timers due when it began, then the
// alarms due and the watched descriptors that are ready; work added by a turn waits for the next
// one. Alarms keep the real clock whatever the loop's clock; watches and alarms outlive reset(),
// their owners end them.
class RunLoop {
public:
    using AlarmId = std::uint64_t;
    // Gets the poll(2) events that are ready (POLLIN, POLLOUT, POLLERR, POLLHUP).
    using DescriptorReady = std::function<void(short events)>;

    // runUntilIdle stops after this many tasks and timer fires and reports it on stderr.
    static constexpr std::size_t kMaxIdleRuns = 100000;

    static RunLoop& main();

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Queues a task for a later turn; callable from any thread. Wakes a waiting runUntil and
    // calls the wake handler.
    void post(std::function<void()> task);
    // Called (from the posting thread) whenever the loop gets new work: a post or a new timer.
    // Once set again, the one before is no longer running: its calls under way are waited for.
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

    // Watches a file descriptor for poll(2) events, replacing its earlier watch.
    void watch(int fd, short events, DescriptorReady ready);
    void unwatch(int fd);
    // Called whenever a watch starts, changes or ends (events 0), for a driver that waits on the
    // descriptors itself.
    void setWatchHandler(std::function<void(int fd, short events)> handler);
    // Called whenever an alarm is set or moved, for a driver that keeps its own timer.
    void setAlarmHandler(std::function<void()> handler);
    // Runs `task` in a turn once the real clock reaches `when`.
    AlarmId setAlarm(std::chrono::steady_clock::time_point when, std::function<void()> task);
    // Gives an alarm that has not run a new time; false when it has run or was cancelled.
    bool moveAlarm(AlarmId id, std::chrono::steady_clock::time_point when);
    void cancelAlarm(AlarmId id);
    // Real time until the earliest alarm is due (0 when overdue), or nothing without alarms.
    std::optional<double> secondsUntilNextAlarm() const;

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
    void callWakeHandler();
    // Runs the alarms due and the callbacks of the watched descriptors that are ready: as the
    // last wait found them when `waited` (nothing ran since) and no alarm ran, else polled again.
    std::size_t serviceSystem(bool waited);
    // Blocks in poll(2) on the watched descriptors and the wake descriptor until `until`, keeping
    // what it found for the next turn.
    void waitForDescriptors(std::chrono::steady_clock::time_point until);

    struct Watch {
        short events;
        std::shared_ptr<DescriptorReady> ready;
    };
    using AlarmKey = std::pair<std::chrono::steady_clock::time_point, AlarmId>;

    mutable std::mutex mutex_;
    std::condition_variable workPosted_;
    std::deque<std::function<void()>> tasks_;
    std::map<TimerKey, std::shared_ptr<Timer>> timers_;
    std::uint64_t nextTimerSeq_ = 0;
    // Held while the wake handler runs. The handler must not post.
    std::mutex wakeMutex_;
    std::function<void()> wakeHandler_;
    bool manual_ = false;
    double manualNow_ = 0;
    const std::chrono::steady_clock::time_point origin_;
    // Changed on the main thread only.
    std::map<int, Watch> watches_;
    std::function<void(int fd, short events)> watchHandler_;
    std::function<void()> alarmHandler_;
    std::map<AlarmKey, std::function<void()>> alarms_;
    std::map<AlarmId, AlarmKey> alarmKeys_;
    AlarmId nextAlarm_ = 1;
    // Written to wake a runUntil blocked in poll(2).
    int wakeFd_ = -1;
    bool polling_ = false;
    // The watched descriptors as the last poll found them; waited_ while they are what a wait
    // found and no turn has run since it.
    std::vector<pollfd> polled_;
    bool waited_ = false;
    // Kept for the next turn's ready callbacks.
    std::vector<std::pair<std::shared_ptr<DescriptorReady>, short>> ready_;
};

// Queues a task on the main loop.
void dispatchAsyncMain(std::function<void()> task);
// Runs a task on the main loop once `seconds` have passed on its clock.
void dispatchAfter(double seconds, std::function<void()> task);

} // namespace foundation
