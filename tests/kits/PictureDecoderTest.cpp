#include "platform/kits/PictureDecoder.h"

#include "platform/foundation/OutsideWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/views/Image.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using foundation::OutsideWork;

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
        kits::PictureDecoder decoder;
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

} // namespace
