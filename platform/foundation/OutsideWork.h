#pragma once

#include <cstddef>

namespace foundation {

// Work running off the main run loop (a request, a picture decode) whose answer comes back to
// it as a task: counted from its start until its token is dropped, once that task has run or the
// work was given up, so that a driver can wait for the answers to come in.
//
// Movable; started and dropped on any thread.
class OutsideWork {
public:
    // A token counted in flight until it is dropped.
    static OutsideWork start();
    // How many tokens are held.
    static std::size_t inFlight();

    // Counts nothing.
    OutsideWork() = default;
    OutsideWork(OutsideWork&& other) noexcept;
    OutsideWork& operator=(OutsideWork&& other) noexcept;
    ~OutsideWork();

private:
    void release();

    bool counted_ = false;
};

} // namespace foundation
