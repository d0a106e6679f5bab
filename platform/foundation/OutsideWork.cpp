/*
 * Counts live tokens in one process-wide atomic. A token's counted_ flag makes release subtract at
 * most once, and moving passes the flag on, leaving the source counting nothing.
 */
#include "platform/foundation/OutsideWork.h"

#include <atomic>
#include <utility>

namespace foundation {

namespace {

std::atomic<std::size_t> inFlightCount = 0;

} // namespace

OutsideWork OutsideWork::start() {
    OutsideWork work;
    inFlightCount.fetch_add(1);
    work.counted_ = true;
    return work;
}

std::size_t OutsideWork::inFlight() {
    return inFlightCount.load();
}

OutsideWork::OutsideWork(OutsideWork&& other) noexcept
    : counted_(std::exchange(other.counted_, false)) {}

OutsideWork& OutsideWork::operator=(OutsideWork&& other) noexcept {
    if (this != &other) {
        // Gives up this token's own count before taking over the other's.
        release();
        counted_ = std::exchange(other.counted_, false);
    }
    return *this;
}

OutsideWork::~OutsideWork() {
    release();
}

void OutsideWork::release() {
    if (std::exchange(counted_, false)) {
        inFlightCount.fetch_sub(1);
    }
}

} // namespace foundation
