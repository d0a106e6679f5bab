#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <functional>
#include <map>
#include <memory>

namespace desktop {

// Runs the main run loop from Qt's event loop: when work is posted (from any thread), when the
// next timer or alarm is due and when a watched descriptor is ready.
class RunLoopPump : public QObject {
public:
    // `ranSomething` is called after a pump that ran tasks or timers.
    explicit RunLoopPump(std::function<void()> ranSomething);
    ~RunLoopPump() override;

    // Runs everything that is ready and sets the timer for the next timer or alarm.
    void pump();

protected:
    void customEvent(QEvent* event) override;

private:
    // Sets the timer for the next timer or alarm.
    void rearm();
    // Keeps a notifier of this type on the descriptor when `wanted`, else drops it.
    void notify(int fd, QSocketNotifier::Type type, bool wanted);

    QTimer timer_;
    std::map<std::pair<int, QSocketNotifier::Type>, std::unique_ptr<QSocketNotifier>> notifiers_;
    std::atomic<bool> wakePosted_{false};
    std::function<void()> ranSomething_;
};

} // namespace desktop
