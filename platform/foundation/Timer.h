#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace foundation {

class RunLoop;

// A one-shot or repeating timer on the main run loop, kept alive by the loop until invalidated.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    // Schedules `block` after `interval` seconds. A repeating timer re-arms from its previous
    // deadline (missed fires are skipped, never bunched); its interval is at least kMinInterval.
    static std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats,
                                                 std::function<void(Timer&)> block);

    static constexpr double kMinInterval = 0.0001;

    // Stops the timer for good and releases its block; safe from inside the block.
    void invalidate();
    bool isValid() const { return valid_; }
    // Runs the block now; a one-shot timer is invalidated afterwards, a repeating one keeps
    // its schedule.
    void fire();

private:
    friend class RunLoop;
    Timer(RunLoop& loop, double interval, bool repeats, std::function<void(Timer&)> block);

    RunLoop& loop_;
    const double interval_;
    const bool repeats_;
    std::shared_ptr<std::function<void(Timer&)>> block_;
    bool valid_ = true;
    // Guarded by the loop's mutex. The n-th deadline is firstDeadline_ + n * interval_.
    bool scheduled_ = false;
    double firstDeadline_ = 0;
    double deadline_ = 0;
    std::uint64_t seq_ = 0;
};

} // namespace foundation
