#include "desktop/RunLoopPump.h"

#include "platform/foundation/RunLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

const QEvent::Type wakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

RunLoopPump::RunLoopPump(std::function<void()> ranSomething)
    : ranSomething_(std::move(ranSomething)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { pump(); });
    // Called on the posting thread: only a queued event crosses to the Qt thread.
    foundation::RunLoop::main().setWakeHandler([this] {
        if (!wakePosted_.exchange(true)) {
            QCoreApplication::postEvent(this, new QEvent(wakeEvent));
        }
    });
}

RunLoopPump::~RunLoopPump() {
    foundation::RunLoop::main().setWakeHandler(nullptr);
}

void RunLoopPump::customEvent(QEvent* event) {
    if (event->type() == wakeEvent) {
        wakePosted_ = false;
        pump();
    }
}

void RunLoopPump::pump() {
    foundation::RunLoop& loop = foundation::RunLoop::main();
    const std::size_t ran = loop.runUntilIdle();
    if (ran > 0 && ranSomething_) {
        ranSomething_();
    }
    if (auto seconds = loop.secondsUntilNextTimer()) {
        timer_.start(static_cast<int>(std::ceil(std::min(*seconds, 86400.0) * 1000)));
    } else {
        timer_.stop();
    }
}

} // namespace desktop
