/*
 * Runs each decode on one pool shared by every decoder and keeps the pool's handle per ticket
 * until the result comes back on the main loop. The completion erases its ticket before calling
 * on, and cancel or cancelAll dispose the handles so their completions do not run.
 */
#include "platform/images/PictureDecoder.h"

#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Image.h"

#include <utility>

namespace images {

// The pool is allocated once and never deleted, after the text measurer has made sure Qt's
// application exists.
foundation::WorkPool& PictureDecoder::pool() {
    // Qt's application (which the text measurer makes) must exist before another thread uses Qt.
    ui::TextMeasurer::shared();
    // Stopped by the program's end, never destroyed under a decode.
    static auto* made = new foundation::WorkPool(
        {.threads = kThreads, .order = foundation::WorkPool::Order::NewestFirst});
    return *made;
}

PictureDecoder::~PictureDecoder() {
    cancelAll();
}

PictureDecoder::Ticket PictureDecoder::decode(Decode decode, Completion completion) {
    const Ticket ticket = ++lastTicket_;
    requests_[ticket] = pool().run<std::shared_ptr<ui::Image>>(
        [decode = std::move(decode)](std::stop_token) { return decode(); },
        [this, ticket, completion = std::move(completion)](std::shared_ptr<ui::Image> image) {
            // Erasing before the call lets the completion start a new decode, or cancel this
            // ticket, without finding a stale entry.
            requests_.erase(ticket);
            completion(std::move(image));
        });
    return ticket;
}

void PictureDecoder::cancel(Ticket ticket) {
    if (auto found = requests_.find(ticket); found != requests_.end()) {
        // The entry leaves requests_ before it is disposed, so the map no longer holds the ticket
        // whatever disposing does.
        auto request = std::move(found->second);
        requests_.erase(found);
        request.dispose();
    }
}

void PictureDecoder::cancelAll() {
    // The map is swapped for an empty one before the loop, so requests_ is empty while the handles
    // are disposed.
    for (auto& [ticket, request] : std::exchange(requests_, {})) {
        request.dispose();
    }
}

} // namespace images
