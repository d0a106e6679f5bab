#pragma once

#include "platform/foundation/OutsideWork.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace ui {
class Image;
}

namespace kits {

// Decodes pictures on a thread of its own and hands each one to the main run loop.
//
// Used from the main thread. The request made last is decoded first, so what came on screen
// last shows first. A cancelled request never calls its completion, and neither does any once
// the decoder is gone.
class PictureDecoder {
public:
    using Ticket = std::uint64_t;
    // Runs on the decoder's thread: a picture, or null when there is none.
    using Decode = std::function<std::shared_ptr<ui::Image>()>;
    // Runs on the main loop with what the decode gave.
    using Completion = std::function<void(std::shared_ptr<ui::Image> image)>;

    PictureDecoder();
    // Drops the requests still waiting and waits for the one being decoded.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    Ticket decode(Decode decode, Completion completion);
    void cancel(Ticket ticket);
    void cancelAll();

private:
    struct Job {
        Ticket ticket;
        Decode decode;
    };
    // A completion waiting for its picture, its decode counted as outside work.
    struct Waiter {
        Completion completion;
        foundation::OutsideWork inFlight;
    };
    // The completions waiting for their pictures; main thread only.
    using Waiting = std::unordered_map<Ticket, Waiter>;

    void run();

    Ticket lastTicket_ = 0;
    std::shared_ptr<Waiting> waiting_ = std::make_shared<Waiting>();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace kits
