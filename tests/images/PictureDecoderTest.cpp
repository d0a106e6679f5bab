#include "platform/images/PictureDecoder.h"

#include "platform/foundation/OutsideWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/views/Image.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using foundation::OutsideWork;
using images::PictureDecoder;
using namespace std::chrono_literals;

std::shared_ptr<ui::Image> nothing() {
    return nullptr;
}

// A driver waits for the pictures being decoded: each decode is outside work until its
// completion has run, or until it is cancelled or its decoder is gone.
TEST(PictureDecoderTest, ADecodeIsOutsideWorkUntilItsCompletionRan) {
    auto& loop = foundation::RunLoop::main();
    loop.reset();
    loop.useManualClock();
    std::vector<std::size_t> seen;
    {
        images::PictureDecoder decoder;
        decoder.decode(nothing, [&](auto) { seen.push_back(OutsideWork::inFlight()); });
        auto cancelled = decoder.decode(nothing, [&](auto) { seen.push_back(0); });
        EXPECT_EQ(OutsideWork::inFlight(), 2u);
        decoder.cancel(cancelled);
        EXPECT_EQ(OutsideWork::inFlight(), 1u);
        ASSERT_TRUE(loop.runUntil([] { return OutsideWork::inFlight() == 0; }, 20));
        EXPECT_EQ(seen, std::vector<std::size_t>{1}) << "counted while its completion ran";
        decoder.decode(nothing, [&](auto) { seen.push_back(0); });
    }
    EXPECT_EQ(OutsideWork::inFlight(), 0u) << "the decoder went with its decode";
    loop.reset();
}

// Decodes that count themselves begun, then wait until they are let go.
class HeldDecodes {
public:
    PictureDecoder::Decode decode() const {
        return [state = state_]() -> std::shared_ptr<ui::Image> {
            std::unique_lock lock(state->mutex);
            ++state->begun;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->letGo; });
            return nullptr;
        };
    }
    // Whether `count` have begun within a bounded wait.
    bool begun(int count) const {
        std::unique_lock lock(state_->mutex);
        return state_->changed.wait_for(lock, 20s, [&] { return state_->begun >= count; });
    }
    void letGo() const {
        std::lock_guard lock(state_->mutex);
        state_->letGo = true;
        state_->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int begun = 0;
        bool letGo = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Pictures decode side by side, on kThreads threads; and a decoder goes without waiting for its
// decodes, even those that do not end (a file that never answers).
TEST(PictureDecoderTest, DecodesRunSideBySideAndNoOneWaitsForThem) {
    auto& loop = foundation::RunLoop::main();
    loop.reset();
    loop.useManualClock();
    HeldDecodes held;
    std::mutex mutex;
    std::condition_variable changed;
    bool gone = false;
    bool letGoByWatchdog = false;
    // Lets the decodes end if the decoder waits for them, so that the test fails instead of
    // hanging.
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!changed.wait_for(lock, 20s, [&] { return gone; })) {
            letGoByWatchdog = true;
            held.letGo();
        }
    });
    {
        PictureDecoder decoder;
        int completions = 0;
        for (int i = 0; i < PictureDecoder::kThreads; ++i) {
            decoder.decode(held.decode(), [&](auto) { ++completions; });
        }
        EXPECT_TRUE(held.begun(PictureDecoder::kThreads));
        EXPECT_EQ(completions, 0);
    }
    {
        std::lock_guard lock(mutex);
        gone = true;
    }
    changed.notify_all();
    watchdog.join();
    EXPECT_FALSE(letGoByWatchdog) << "the decoder waited for its decodes";
    EXPECT_EQ(OutsideWork::inFlight(), 0u);
    held.letGo();
    loop.reset();
}

} // namespace
