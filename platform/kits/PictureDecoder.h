#pragma once

#include "platform/foundation/OutsideWork.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace ui {
class Image;
}

namespace kits {

// Decodes pictures on the process's few decoding threads and hands each one to the main run loop.
//
// Used from the main thread. The request made last is decoded first, so what came on screen
// last shows first. A cancelled request never calls its completion, and neither does any once
// the decoder is gone. Nothing waits for a decode but the program's end: a decode still running
// when its request is cancelled or its decoder goes ends on its thread, and what it gave is
// dropped.
class PictureDecoder {
public:
    // The decoding threads all decoders share: a few, as image loading libraries keep, so that
    // pictures decode side by side and leave cores to the main loop.
    static constexpr int kThreads = 4;

    using Ticket = std::uint64_t;
    // Runs on a decoding thread: a picture, or null when there is none.
    using Decode = std::function<std::shared_ptr<ui::Image>()>;
    // Runs on the main loop with what the decode gave.
    using Completion = std::function<void(std::shared_ptr<ui::Image> image)>;

    PictureDecoder();
    // Drops the requests still waiting; waits for none being decoded.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    Ticket decode(Decode decode, Completion completion);
    void cancel(Ticket ticket);
    void cancelAll();

private:
    class Pool;

    // A completion waiting for its picture, its decode counted as outside work.
    struct Waiter {
        Completion completion;
        foundation::OutsideWork inFlight;
    };
    // The completions waiting for their pictures; main thread only.
    using Waiting = std::unordered_map<Ticket, Waiter>;

    std::shared_ptr<Waiting> waiting_ = std::make_shared<Waiting>();
};

} // namespace kits
