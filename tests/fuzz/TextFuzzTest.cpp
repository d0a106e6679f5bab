#include "platform/ui/text/Clipboard.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Runs one input through the text target, as libFuzzer runs many in one process; the inputs here
// end by copying their text, so the clipboard tells how they ended.
std::string run(std::vector<std::uint8_t> input) {
    LLVMFuzzerTestOneInput(input.data(), input.size());
    return ui::Clipboard::general().text();
}

TEST(TextFuzzTest, AnInputEndsAsItDoesAloneWhateverRanBefore) {
    // In the text view: paste, type "a", select all, copy.
    const std::vector<std::uint8_t> paste = {0, 4, 3, 0, 0, 0, 4, 0, 4, 1};
    const std::string alone = run(paste);
    run({0, 7, 1, 0}); // puts 好 on the clipboard
    EXPECT_EQ(run(paste), alone);
}

} // namespace
