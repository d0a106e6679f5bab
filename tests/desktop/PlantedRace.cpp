// Two of the program's own functions write one plain int with nothing ordering them: a timer's
// handler, as Qt's event loop runs it, and a job of a work pool. Under ThreadSanitizer, with the
// suppressions the tests run with, the race must be reported: a suppression matching Qt's frames
// would hide it, as it would hide a race of the window's loop with a worker.
#include "platform/foundation/WorkPool.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>

namespace {

int plain = 0;

[[gnu::noinline]] void writeFromTheTimer() {
    plain = 1;
}

[[gnu::noinline]] void writeFromTheJob() {
    plain = 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    foundation::WorkPool pool({.threads = 1});
    // Relaxed: they order nothing. The job writes once the timer has, then the timer again.
    std::atomic<bool> timerWrote = false;
    std::atomic<bool> jobWrote = false;
    pool.run([&timerWrote, &jobWrote](std::stop_token stop) {
        while (!timerWrote.load(std::memory_order_relaxed) && !stop.stop_requested()) {
        }
        writeFromTheJob();
        jobWrote.store(true, std::memory_order_relaxed);
    });
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const bool jobDone = jobWrote.load(std::memory_order_relaxed);
        writeFromTheTimer();
        timerWrote.store(true, std::memory_order_relaxed);
        if (jobDone) {
            application.quit();
        }
    });
    timer.start(1);
    application.exec();
    pool.stop(foundation::WorkPool::kMaxStopWait);
    // Read, so that the writes are kept.
    return plain == 0 ? 1 : 0;
}
