#include "platform/web/WebWorker.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/text/TextMeasurer.h"

#include <QThread>
#include <algorithm>

namespace ui {

WebWorker& WebWorker::shared() {
    // Lives as long as the process, as does its thread.
    static WebWorker* worker = new WebWorker();
    return *worker;
}

WebWorker::WebWorker() {
    // Qt's application (which the text measurer makes) must exist before another thread uses Qt.
    TextMeasurer::shared();
    thread_ = QThread::create([this] { runJobs(); });
    thread_->setStackSize(kStackBytes);
    thread_->start();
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
    auto answer = answers_->find(ticket);
    if (answer == answers_->end()) {
        return;
    }
    Job dropped;
    {
        std::lock_guard lock(mutex_);
        auto queued = std::find_if(jobs_.begin(), jobs_.end(),
                                   [ticket](const Job& job) { return job.ticket == ticket; });
        if (queued != jobs_.end()) {
            dropped = std::move(*queued);
            jobs_.erase(queued);
        }
    }
    if (dropped.work) {
        answers_->erase(answer);
    } else {
        // Work under way stays counted until it is back.
        answer->second.done = nullptr;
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
                if (answer.done) {
                    answer.done();
                }
            });
        lock.lock();
    }
}

} // namespace ui
