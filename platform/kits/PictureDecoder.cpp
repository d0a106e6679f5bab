#include "platform/kits/PictureDecoder.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Image.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kits {

// The decoding threads and the requests they take, the last first. Made with the first decoder
// and kept until the program ends, which drops the requests waiting and waits for the decodes
// then running rather than tear the program down under them.
class PictureDecoder::Pool {
public:
    static Pool& shared() {
        static Pool pool;
        return pool;
    }

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (auto& thread : threads_) {
            thread.join();
        }
    }

    Ticket add(Decode decode, std::weak_ptr<Waiting> waiting) {
        Ticket ticket = 0;
        {
            std::lock_guard lock(mutex_);
            ticket = ++lastTicket_;
            jobs_.push_back({ticket, std::move(decode), std::move(waiting)});
        }
        wake_.notify_one();
        return ticket;
    }

    // Drops the requests not yet taken whose ticket `dropped` names.
    template <typename Predicate> void remove(Predicate dropped) {
        std::lock_guard lock(mutex_);
        std::erase_if(jobs_, [&](const Job& job) { return dropped(job.ticket); });
    }

private:
    struct Job {
        Ticket ticket;
        Decode decode;
        // The completions of the decoder that asked; only the main thread looks into them, and
        // finds nothing once the decoder is gone.
        std::weak_ptr<Waiting> waiting;
    };

    Pool() {
        for (int i = 0; i < kThreads; ++i) {
            threads_.emplace_back([this] { run(); });
        }
    }

    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                return;
            }
            Job job = std::move(jobs_.back());
            jobs_.pop_back();
            lock.unlock();
            auto image = job.decode();
            job.decode = nullptr;
            foundation::RunLoop::main().post(
                [waiting = std::move(job.waiting), ticket = job.ticket, image = std::move(image)] {
                    auto completions = waiting.lock();
                    auto found = completions ? completions->find(ticket) : Waiting::iterator();
                    if (!completions || found == completions->end()) {
                        return;
                    }
                    Waiter waiter = std::move(found->second);
                    completions->erase(found);
                    waiter.completion(image);
                });
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    Ticket lastTicket_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

PictureDecoder::PictureDecoder() {
    // Qt's application (which the text measurer makes) must exist before another thread uses Qt.
    ui::TextMeasurer::shared();
    Pool::shared();
}

PictureDecoder::~PictureDecoder() {
    cancelAll();
}

PictureDecoder::Ticket PictureDecoder::decode(Decode decode, Completion completion) {
    const Ticket ticket = Pool::shared().add(std::move(decode), waiting_);
    (*waiting_)[ticket] = {std::move(completion), foundation::OutsideWork::start()};
    return ticket;
}

void PictureDecoder::cancel(Ticket ticket) {
    if (waiting_->erase(ticket) > 0) {
        Pool::shared().remove([ticket](Ticket queued) { return queued == ticket; });
    }
}

void PictureDecoder::cancelAll() {
    Pool::shared().remove([this](Ticket queued) { return waiting_->contains(queued); });
    waiting_->clear();
}

} // namespace kits
