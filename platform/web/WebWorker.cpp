#include "platform/web/WebWorker.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/text/TextMeasurer.h"

#include <QThread>

namespace ui {

WebWorker& WebWorker::shared() {
    // Lives as long as the process, as does its thread.
    static WebWorker* worker = new WebWorker();
    return *worker;
}

WebWorker::WebWorker() {
    // Qt's application (which the text measurer makes) must exist before another thread uses Qt.
    TextMeasurer::shared();
    QThread* thread = QThread::create([this] { runJobs(); });
    thread->setStackSize(kStackBytes);
    thread->start();
}

WebWorker::Ticket WebWorker::run(std::function<void()> work, std::function<void()> done) {
    const Ticket ticket = ++lastTicket_;
    (*answers_)[ticket] = {std::move(done), foundation::OutsideWork::start()};
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({ticket, std::move(work)});
    }
    wake_.notify_one();
    return ticket;
}

void WebWorker::cancel(Ticket ticket) {
    if (answers_->erase(ticket) == 0) {
        return;
    }
    Job dropped;
    {
        std::lock_guard lock(mutex_);
        for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
            if (it->ticket == ticket) {
                dropped = std::move(*it);
                jobs_.erase(it);
                break;
            }
        }
    }
}

void WebWorker::runJobs() {
    const std::weak_ptr<Answers> answers = answers_;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return !jobs_.empty(); });
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job.work();
        // The work goes back with the answer: what it holds is let go on the main thread.
        foundation::RunLoop::main().post(
            [answers, ticket = job.ticket, work = std::move(job.work)] {
                auto waiting = answers.lock();
                auto found = waiting ? waiting->find(ticket) : Answers::iterator();
                if (!waiting || found == waiting->end()) {
                    return;
                }
                Answer answer = std::move(found->second);
                waiting->erase(found);
                answer.done();
            });
        lock.lock();
    }
}

} // namespace ui
