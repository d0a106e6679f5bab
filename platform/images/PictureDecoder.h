#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/foundation/WorkPool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace ui {
class Image;
}

namespace images {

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

    PictureDecoder() = default;
    // Cancels the requests still waiting; waits for none being decoded.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    Ticket decode(Decode decode, Completion completion);
    void cancel(Ticket ticket);
    void cancelAll();

private:
    // The pool every decoder runs on.
    static foundation::WorkPool& pool();

    Ticket lastTicket_ = 0;
    // The requests whose completions are still to run.
    std::unordered_map<Ticket, foundation::Disposable> requests_;
};

} // namespace images
