#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>

namespace desktop {

// Runs the main run loop from Qt's event loop: when work is posted (from any thread) and when
// the next timer is due.
class RunLoopPump : public QObject {
public:
    // `ranSomething` is called after a pump that ran tasks or timers.
    explicit RunLoopPump(std::function<void()> ranSomething);
    ~RunLoopPump() override;

    // Runs everything that is ready and sets the timer for the next deadline.
    void pump();

protected:
    void customEvent(QEvent* event) override;

private:
    QTimer timer_;
    std::atomic<bool> wakePosted_{false};
    std::function<void()> ranSomething_;
};

} // namespace desktop
