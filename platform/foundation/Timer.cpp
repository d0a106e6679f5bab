/*
 * Builds timers that the main run loop schedules and fires. invalidate unschedules a timer and
 * drops its block, and fire runs the block and then invalidates a one-shot timer. Both hold a
 * shared_ptr to the timer while they work, so the loop letting go of it partway through a call
 * cannot free it.
 */
#include "platform/foundation/Timer.h"

#include "platform/foundation/RunLoop.h"

namespace foundation {

namespace {

double checkedInterval(double interval, bool repeats) {
    // A one-shot timer may be due at once, but a repeating one never re-arms with less than
    // kMinInterval. For example, a repeating 0 becomes 0.0001 and a one-shot -5 becomes 0.
    const double floor = repeats ? Timer::kMinInterval : 0.0;
    return interval > floor ? interval : floor; // also maps NaN to the floor
}

} // namespace

Timer::Timer(RunLoop& loop, double interval, bool repeats, std::function<void(Timer&)> block)
    : loop_(loop), interval_(checkedInterval(interval, repeats)), repeats_(repeats),
      block_(std::make_shared<std::function<void(Timer&)>>(std::move(block))) {}

std::shared_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats,
                                             std::function<void(Timer&)> block) {
    RunLoop& loop = RunLoop::main();
    std::shared_ptr<Timer> timer(new Timer(loop, interval, repeats, std::move(block)));
    loop.schedule(timer);
    return timer;
}

void Timer::invalidate() {
    if (!valid_) {
        return;
    }
    auto self = shared_from_this();
    valid_ = false;
    loop_.unschedule(*this);
    block_.reset();
}

void Timer::fire() {
    if (!valid_) {
        return;
    }
    auto self = shared_from_this();
    auto block = block_; // stays alive if the block invalidates its own timer
    if (*block) {
        (*block)(*this);
    }
    if (!repeats_) {
        invalidate();
    }
}

} // namespace foundation
