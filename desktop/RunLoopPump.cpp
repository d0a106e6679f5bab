#include "desktop/RunLoopPump.h"

#include "platform/foundation/RunLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <cmath>
#include <memory>
#include <poll.h>

namespace desktop {

namespace {

const QEvent::Type wakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

RunLoopPump::RunLoopPump(std::function<void()> ranSomething)
    : ranSomething_(std::move(ranSomething)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { pump(); });
    // Called on the posting thread: only a queued event crosses to the Qt thread. The event is
    // made before the flag is set, so that the flag taken on the Qt thread orders its making
    // before its reading and freeing, as Qt's queue does with a lock ThreadSanitizer cannot see.
    foundation::RunLoop::main().setWakeHandler([this] {
        if (wakePosted_) {
            return;
        }
        auto wake = std::make_unique<QEvent>(wakeEvent);
        if (!wakePosted_.exchange(true)) {
            QCoreApplication::postEvent(this, wake.release());
        }
    });
    foundation::RunLoop::main().setWatchHandler([this](int fd, short events) {
        notify(fd, QSocketNotifier::Read, (events & POLLIN) != 0);
        notify(fd, QSocketNotifier::Write, (events & POLLOUT) != 0);
    });
    foundation::RunLoop::main().setAlarmHandler([this] { rearm(); });
}

RunLoopPump::~RunLoopPump() {
    foundation::RunLoop::main().setWakeHandler(nullptr);
    foundation::RunLoop::main().setWatchHandler(nullptr);
    foundation::RunLoop::main().setAlarmHandler(nullptr);
}

void RunLoopPump::notify(int fd, QSocketNotifier::Type type, bool wanted) {
    const auto key = std::make_pair(fd, type);
    auto found = notifiers_.find(key);
    if (wanted && found == notifiers_.end()) {
        auto notifier = std::make_unique<QSocketNotifier>(fd, type);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, this, [this] { pump(); });
        notifiers_.emplace(key, std::move(notifier));
    } else if (!wanted && found != notifiers_.end()) {
        // The notifier may be the one whose signal is running.
        found->second->setEnabled(false);
        found->second.release()->deleteLater();
        notifiers_.erase(found);
    }
}

void RunLoopPump::customEvent(QEvent* event) {
    // Only wake events come here; the flag is taken before the event is read.
    if (wakePosted_.exchange(false) && event->type() == wakeEvent) {
        pump();
    }
}

void RunLoopPump::pump() {
    foundation::RunLoop& loop = foundation::RunLoop::main();
    const std::size_t ran = loop.runUntilIdle();
    if (ran > 0 && ranSomething_) {
        ranSomething_();
    }
    rearm();
}

void RunLoopPump::rearm() {
    foundation::RunLoop& loop = foundation::RunLoop::main();
    auto seconds = loop.secondsUntilNextTimer();
    if (auto alarm = loop.secondsUntilNextAlarm()) {
        seconds = std::min(seconds.value_or(*alarm), *alarm);
    }
    if (seconds) {
        timer_.start(static_cast<int>(std::ceil(std::min(*seconds, 86400.0) * 1000)));
    } else {
        timer_.stop();
    }
}

} // namespace desktop
