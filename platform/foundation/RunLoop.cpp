/*
 * Runs the main loop's work in turns. Tasks posted from any thread queue under mutex_; timers are
 * ordered by deadline on the loop's clock, then scheduling sequence; alarms by real time point and
 * id; watches by descriptor. runTurn drains the tasks counted at its start, fires timers scheduled
 * before it, then has serviceSystem run due alarms and ready descriptor callbacks. runUntil alone
 * blocks when nothing is ready, on a condition variable or in poll(2) with an eventfd that post
 * writes to.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace foundation {

namespace {

// Seconds as a steady_clock duration, clamped so that far-off times cannot overflow.
std::chrono::steady_clock::duration toDuration(double seconds) {
    // NaN and negatives become 0 and times cap at 1e9 seconds: 2e12 gives 1e9.
    const double clamped = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, 1e9);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(clamped));
}

} // namespace

RunLoop::RunLoop()
    : origin_(std::chrono::steady_clock::now()), wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

RunLoop& RunLoop::main() {
    // Never destroyed, so that other threads may still post while the program exits.
    static RunLoop* loop = new RunLoop();
    return *loop;
}

void RunLoop::post(std::function<void()> task) {
    bool polling = false;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // runUntil sets polling_ under this lock before it polls, so either it saw this task
        // through readyLocked or the eventfd write, readable until drained, ends its wait.
        polling = polling_;
    }
    workPosted_.notify_all();
    if (polling) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wakeFd_, &one, sizeof one);
    }
    callWakeHandler();
}

void RunLoop::setWakeHandler(std::function<void()> handler) {
    std::lock_guard lock(wakeMutex_);
    wakeHandler_ = std::move(handler);
}

void RunLoop::callWakeHandler() {
    std::lock_guard lock(wakeMutex_);
    if (wakeHandler_) {
        wakeHandler_();
    }
}

void RunLoop::wake() {
    workPosted_.notify_all();
    callWakeHandler();
}

double RunLoop::now() const {
    std::lock_guard lock(mutex_);
    return nowLocked();
}

double RunLoop::nowLocked() const {
    if (manual_) {
        return manualNow_;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

void RunLoop::useManualClock(double start) {
    std::lock_guard lock(mutex_);
    // Deadlines are not moved: after 12 real seconds, useManualClock(0) leaves a timer due at 13
    // waiting until advance passes 13.
    manual_ = true;
    manualNow_ = start;
}

void RunLoop::useRealClock() {
    std::lock_guard lock(mutex_);
    manual_ = false;
}

bool RunLoop::manualClock() const {
    std::lock_guard lock(mutex_);
    return manual_;
}

void RunLoop::reset() {
    waited_ = false;
    std::deque<std::function<void()>> tasks;
    std::map<TimerKey, std::shared_ptr<Timer>> timers;
    std::function<void()> handler;
    {
        std::lock_guard lock(wakeMutex_);
        // Swapped out under wakeMutex_, so a call under way finishes first; the old handler, tasks
        // and timers are destroyed at return with no lock held.
        handler.swap(wakeHandler_);
    }
    {
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
        timers.swap(timers_);
        manual_ = false;
        manualNow_ = 0;
        for (auto& entry : timers) {
            // Cleared under the lock, so unschedule on these timers returns early.
            entry.second->scheduled_ = false;
        }
    }
    // Blocks are released here, outside the lock: their captures may call back into the loop.
    for (auto& entry : timers) {
        entry.second->invalidate();
    }
}

// Ready descriptors are not counted here; only poll finds them. Callers hold mutex_.
bool RunLoop::readyLocked() const {
    return !tasks_.empty() || (!timers_.empty() && timers_.begin()->first.first <= nowLocked()) ||
           (!alarms_.empty() && alarms_.begin()->first.first <= std::chrono::steady_clock::now());
}

std::size_t RunLoop::runTurn() {
    // What the wait before found holds while nothing else runs first.
    const bool waited = std::exchange(waited_, false);
    std::size_t queued = 0;
    std::uint64_t scheduledBefore = 0;
    {
        std::lock_guard lock(mutex_);
        // Tasks posted and timers scheduled or re-armed during the turn wait for the next: with
        // three tasks queued, of which the first posts two, three run.
        queued = tasks_.size();
        scheduledBefore = nextTimerSeq_;
    }
    std::size_t ran = 0;
    for (; ran < queued; ++ran) {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) {
                break; // a nested run or a reset took them
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
    const std::size_t fired = fireDueTimers(scheduledBefore);
    // Poll results from the wait are reused only if no task or timer ran since, as one may have
    // read the socket found readable.
    return ran + fired + serviceSystem(waited && ran + fired == 0);
}

std::size_t RunLoop::serviceSystem(bool waited) {
    std::size_t ran = 0;
    const auto now = std::chrono::steady_clock::now();
    while (true) {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex_);
            if (alarms_.empty() || alarms_.begin()->first.first > now) {
                break;
            }
            // Out of both maps before it runs, so moveAlarm on it returns false.
            auto due = alarms_.extract(alarms_.begin());
            alarmKeys_.erase(due.key().second);
            task = std::move(due.mapped());
        }
        task();
        ++ran;
    }
    if (watches_.empty()) {
        return ran;
    }
    if (!waited || ran != 0) {
        polled_.clear();
        for (const auto& [fd, watch] : watches_) {
            polled_.push_back({fd, watch.events, 0});
        }
        // A zero timeout only checks for readiness; nothing ready or a failed poll ends the pass.
        if (poll(polled_.data(), polled_.size(), 0) <= 0) {
            return ran;
        }
    }
    // A callback may end or replace other watches: each is looked up again before it runs. A
    // callback that runs a turn of its own finds the kept list taken and makes another.
    auto ready = std::move(ready_);
    ready.clear();
    for (const pollfd& entry : polled_) {
        if (auto watch = watches_.find(entry.fd); entry.revents != 0 && watch != watches_.end()) {
            ready.emplace_back(watch->second.ready, entry.revents);
        }
    }
    for (auto& [callback, events] : ready) {
        // Compares callback pointers, which watch() makes anew each time, so a watch ended or
        // replaced by an earlier callback is skipped; the copy held here keeps a running callable
        // alive.
        const bool stillWatched = std::any_of(watches_.begin(), watches_.end(), [&](const auto& w) {
            return w.second.ready == callback;
        });
        if (stillWatched) {
            (*callback)(events);
            ++ran;
        }
    }
    ready.clear();
    ready_ = std::move(ready);
    return ran;
}

void RunLoop::waitForDescriptors(std::chrono::steady_clock::time_point until) {
    polled_.clear();
    for (const auto& [fd, watch] : watches_) {
        polled_.push_back({fd, watch.events, 0});
    }
    // Added last so it can be popped off, leaving polled_ with the watched descriptors alone.
    polled_.push_back({wakeFd_, POLLIN, 0});
    // Rounded up so poll does not return just early: 2.3 ms left waits 3. Clamping keeps the value
    // between 0 and 2^30 ms, within an int.
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    const auto milliseconds = std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, 1 << 30);
    const int ready = poll(polled_.data(), polled_.size(), static_cast<int>(milliseconds));
    if (polled_.back().revents != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(wakeFd_, &count, sizeof count);
    }
    polled_.pop_back();
    // After a failed poll revents are not trusted, so the next turn polls again.
    waited_ = ready >= 0;
}

void RunLoop::watch(int fd, short events, DescriptorReady ready) {
    std::function<void(int, short)> handler;
    {
        std::lock_guard lock(mutex_);
        watches_[fd] = {events, std::make_shared<DescriptorReady>(std::move(ready))};
        // Copied under the lock and called outside it, so the handler may call watch or unwatch.
        handler = watchHandler_;
    }
    if (handler) {
        handler(fd, events);
    }
}

void RunLoop::unwatch(int fd) {
    std::function<void(int, short)> handler;
    {
        std::lock_guard lock(mutex_);
        if (watches_.erase(fd) == 0) {
            return;
        }
        handler = watchHandler_;
    }
    if (handler) {
        handler(fd, 0);
    }
}

void RunLoop::setWatchHandler(std::function<void(int fd, short events)> handler) {
    std::lock_guard lock(mutex_);
    watchHandler_ = std::move(handler);
}

RunLoop::AlarmId RunLoop::setAlarm(std::chrono::steady_clock::time_point when,
                                   std::function<void()> task) {
    AlarmId id = 0;
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        // Ids only grow, so alarms for the same time point run in the order they were set.
        id = nextAlarm_++;
        alarms_.emplace(AlarmKey{when, id}, std::move(task));
        alarmKeys_.emplace(id, AlarmKey{when, id});
        handler = alarmHandler_;
    }
    if (handler) {
        handler();
    }
    return id;
}

bool RunLoop::moveAlarm(AlarmId id, std::chrono::steady_clock::time_point when) {
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        auto key = alarmKeys_.find(id);
        if (key == alarmKeys_.end()) {
            return false;
        }
        // The node is rekeyed and reinserted, so the task is not copied; both maps get the same
        // key.
        auto alarm = alarms_.extract(key->second);
        key->second = alarm.key() = AlarmKey{when, id};
        alarms_.insert(std::move(alarm));
        handler = alarmHandler_;
    }
    if (handler) {
        handler();
    }
    return true;
}

void RunLoop::setAlarmHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    alarmHandler_ = std::move(handler);
}

void RunLoop::cancelAlarm(AlarmId id) {
    std::function<void()> dropped; // released after the lock
    std::lock_guard lock(mutex_);
    auto key = alarmKeys_.find(id);
    if (key == alarmKeys_.end()) {
        return;
    }
    auto alarm = alarms_.find(key->second);
    dropped = std::move(alarm->second);
    alarms_.erase(alarm);
    alarmKeys_.erase(key);
}

std::optional<double> RunLoop::secondsUntilNextAlarm() const {
    std::lock_guard lock(mutex_);
    if (alarms_.empty()) {
        return std::nullopt;
    }
    return std::max(0.0, std::chrono::duration<double>(alarms_.begin()->first.first -
                                                       std::chrono::steady_clock::now())
                             .count());
}

std::size_t RunLoop::fireDueTimers(std::uint64_t scheduledBefore) {
    std::size_t fired = 0;
    // One timer per pass is taken under the lock and fired without it; the scan restarts since a
    // block may schedule or invalidate others.
    while (true) {
        std::shared_ptr<Timer> timer;
        {
            std::lock_guard lock(mutex_);
            const double now = nowLocked();
            for (auto it = timers_.begin(); it != timers_.end() && it->first.first <= now; ++it) {
                // A re-armed repeating timer gets a new sequence, so it fires at most once per
                // turn.
                if (it->first.second < scheduledBefore) {
                    timer = std::move(it->second);
                    timers_.erase(it);
                    break;
                }
            }
            if (!timer) {
                break;
            }
            if (timer->repeats_) {
                // Re-arm before the block runs, so that the block may invalidate it.
                const double interval = timer->interval_;
                // Deadlines stay on firstDeadline_'s grid, skipping missed ticks: first 1.0,
                // interval 0.5, now 2.2 gives floor 2, but 2.0 is not past 2.2, so n becomes 3 and
                // the deadline 2.5.
                auto n = static_cast<std::uint64_t>(
                    std::max(0.0, std::floor((now - timer->firstDeadline_) / interval)));
                while (timer->firstDeadline_ + static_cast<double>(n) * interval <= now) {
                    ++n;
                }
                timer->deadline_ = timer->firstDeadline_ + static_cast<double>(n) * interval;
                timer->seq_ = nextTimerSeq_++;
                timers_.emplace(TimerKey{timer->deadline_, timer->seq_}, timer);
            } else {
                timer->scheduled_ = false;
            }
        }
        timer->fire();
        ++fired;
    }
    return fired;
}

std::size_t RunLoop::runUntilIdle() {
    std::size_t total = 0;
    while (true) {
        const std::size_t ran = runTurn();
        total += ran;
        // runTurn never waits; its count also includes alarms and descriptor callbacks.
        if (ran == 0) {
            return total;
        }
        // Past the cap it gives up only while work is still ready.
        if (total >= kMaxIdleRuns) {
            std::unique_lock lock(mutex_);
            if (readyLocked()) {
                lock.unlock();
                std::fprintf(stderr,
                             "RunLoop: runUntilIdle stopped after %zu tasks and timer fires; "
                             "work keeps rescheduling itself\n",
                             total);
                return total;
            }
        }
    }
}

void RunLoop::advance(double seconds) {
    if (!manualClock()) {
        // A predicate that never holds runs the real loop for the whole time.
        runUntil([] { return false; }, seconds);
        return;
    }
    double target = 0;
    {
        std::lock_guard lock(mutex_);
        // Negative seconds count as 0.
        target = manualNow_ + std::max(0.0, seconds);
    }
    runUntilIdle();
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (!manual_ || timers_.empty() || timers_.begin()->first.first > target) {
                break;
            }
            // Never moves backwards for an overdue timer. From 0, advance(1) with timers at 0.3
            // and 0.7 fires each with now() at its deadline, then ends at 1.0.
            manualNow_ = std::max(manualNow_, timers_.begin()->first.first);
        }
        runUntilIdle();
    }
    {
        std::lock_guard lock(mutex_);
        if (manual_) {
            manualNow_ = std::max(manualNow_, target);
        }
    }
    runUntilIdle();
}

bool RunLoop::runUntil(std::function<bool()> predicate, double timeoutSeconds) {
    const auto giveUp = std::chrono::steady_clock::now() + toDuration(timeoutSeconds);
    while (true) {
        runTurn();
        if (predicate()) {
            return true;
        }
        std::unique_lock lock(mutex_);
        if (readyLocked()) {
            continue;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        auto until = giveUp;
        // Manual-clock timers never come due alone; real ones are seconds since origin_, turned
        // back into a time point.
        if (!manual_ && !timers_.empty()) {
            until = std::min(until, origin_ + toDuration(timers_.begin()->first.first));
        }
        if (!alarms_.empty()) {
            until = std::min(until, alarms_.begin()->first.first);
        }
        if (watches_.empty()) {
            // Returns early only for a queued task; `until` already covers the next timer and
            // alarm.
            workPosted_.wait_until(lock, until, [this] { return !tasks_.empty(); });
            continue;
        }
        polling_ = true;
        lock.unlock();
        waitForDescriptors(until);
        lock.lock();
        polling_ = false;
    }
}

std::optional<double> RunLoop::secondsUntilNextTimer() const {
    std::lock_guard lock(mutex_);
    if (timers_.empty()) {
        return std::nullopt;
    }
    // Under the manual clock this changes only as that clock is set.
    return std::max(0.0, timers_.begin()->first.first - nowLocked());
}

void RunLoop::processPending() {
    runTurn();
}

void RunLoop::schedule(const std::shared_ptr<Timer>& timer) {
    {
        std::lock_guard lock(mutex_);
        // At 5.0 with interval 2 the first deadline is 7.0, then 9.0 and 11.0 when repeating.
        timer->firstDeadline_ = nowLocked() + timer->interval_;
        timer->deadline_ = timer->firstDeadline_;
        // Equal deadlines fire in scheduling order, and a timer scheduled during a turn waits for
        // the next.
        timer->seq_ = nextTimerSeq_++;
        timer->scheduled_ = true;
        timers_.emplace(TimerKey{timer->deadline_, timer->seq_}, timer);
    }
    wake();
}

void RunLoop::unschedule(Timer& timer) {
    std::shared_ptr<Timer> dropped; // released after the lock
    std::lock_guard lock(mutex_);
    if (!timer.scheduled_) {
        return;
    }
    timer.scheduled_ = false;
    // Re-arming updates deadline_ and seq_ before the block runs, so a repeating timer invalidated
    // from its own block is found under its new key.
    auto it = timers_.find(TimerKey{timer.deadline_, timer.seq_});
    if (it != timers_.end()) {
        dropped = std::move(it->second);
        timers_.erase(it);
    }
}

void dispatchAsyncMain(std::function<void()> task) {
    RunLoop::main().post(std::move(task));
}

void dispatchAfter(double seconds, std::function<void()> task) {
    // The Timer argument is ignored.
    Timer::scheduledTimer(seconds, false, [task = std::move(task)](Timer&) { task(); });
}

} // namespace foundation
