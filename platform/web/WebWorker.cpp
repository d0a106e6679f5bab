#include "platform/web/WebWorker.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/text/TextMeasurer.h"

#include <QThread>
#include <algorithm>

namespace ui {

WebWorker& WebWorker::shared() {
    // Lives as long as the process, as do its threads.
    static WebWorker* worker = new WebWorker();
    return *worker;
}

WebWorker::WebWorker() {
    // Qt's application (which the text measurer makes) must exist before another thread uses Qt.
    TextMeasurer::shared();
    startLane();
}

void WebWorker::startLane() {
    auto lane = std::make_unique<Lane>();
    lane->thread = QThread::create([this, lane = lane.get()] { runJobs(*lane); });
    lane->thread->setStackSize(kStackBytes);
    QThread* thread = lane->thread;
    {
        std::lock_guard lock(mutex_);
        lanes_.push_back(std::move(lane));
    }
    thread->start();
}

void WebWorker::sweepLanes() {
    std::vector<std::unique_ptr<Lane>> ended;
    {
        std::lock_guard lock(mutex_);
        // Only threads already gone: the main thread never waits for one to end.
        auto first = std::stable_partition(lanes_.begin(), lanes_.end(), [](const auto& lane) {
            return !lane->leaving || !lane->thread->isFinished();
        });
        std::move(first, lanes_.end(), std::back_inserter(ended));
        lanes_.erase(first, lanes_.end());
    }
    for (auto& lane : ended) {
        lane->thread->wait();
        delete lane->thread;
    }
}

WebWorker::Ticket WebWorker::run(std::function<void()> work, std::function<void()> done) {
    sweepLanes();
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
    sweepLanes();
    Job dropped;
    bool leaves = false;
    {
        std::lock_guard lock(mutex_);
        auto queued = std::find_if(jobs_.begin(), jobs_.end(),
                                   [ticket](const Job& job) { return job.ticket == ticket; });
        if (queued != jobs_.end()) {
            dropped = std::move(*queued);
            jobs_.erase(queued);
        } else if (std::count_if(lanes_.begin(), lanes_.end(), [](const auto& lane) {
                       return lane->running != 0 || !lane->leaving;
                   }) < static_cast<std::ptrdiff_t>(kMaxThreads)) {
            auto lane = std::find_if(lanes_.begin(), lanes_.end(), [ticket](const auto& lane) {
                return lane->running == ticket && !lane->leaving;
            });
            if (lane != lanes_.end()) {
                (*lane)->leaving = true;
                leaves = true;
            }
        }
    }
    if (dropped.work || leaves) {
        answers_->erase(answer);
    } else {
        // Work under way on the thread that takes the jobs stays counted until it is back.
        answer->second.done = nullptr;
    }
    if (leaves) {
        startLane();
    }
}

void WebWorker::runJobs(Lane& lane) {
    const std::weak_ptr<Answers> answers = answers_;
    std::unique_lock lock(mutex_);
    while (!lane.leaving) {
        wake_.wait(lock, [this] { return !jobs_.empty(); });
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lane.running = job.ticket;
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
        lane.running = 0;
    }
}

} // namespace ui
