#include "platform/kits/PictureDecoder.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Image.h"

#include <algorithm>
#include <utility>

namespace kits {

PictureDecoder::PictureDecoder() {
    // Qt's application (which the text measurer makes) must exist before another thread uses Qt.
    ui::TextMeasurer::shared();
    thread_ = std::thread([this] { run(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

PictureDecoder::Ticket PictureDecoder::decode(Decode decode, Completion completion) {
    const Ticket ticket = ++lastTicket_;
    (*waiting_)[ticket] = {std::move(completion), foundation::OutsideWork::start()};
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({ticket, std::move(decode)});
    }
    wake_.notify_one();
    return ticket;
}

void PictureDecoder::cancel(Ticket ticket) {
    if (waiting_->erase(ticket) == 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    std::erase_if(jobs_, [ticket](const Job& job) { return job.ticket == ticket; });
}

void PictureDecoder::cancelAll() {
    waiting_->clear();
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

void PictureDecoder::run() {
    // Only the main thread touches the completions: it finds them through a weak pointer, which
    // is empty once the decoder is gone.
    const std::weak_ptr<Waiting> waiting = waiting_;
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
        foundation::RunLoop::main().post([waiting, ticket = job.ticket, image = std::move(image)] {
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

} // namespace kits
