// Arbitrary bytes as a web page's picture: the size its header gives for the layout, then the
// pixels decoded at a smaller drawn size, as the page's pictures are. Neither crashes, and a
// picture that decodes has exactly the pixels asked for.
#include "platform/ui/views/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const foundation::Size header = ui::Image::pixelSizeOfData(bytes);
    if (header.width <= 0 || header.height <= 0) {
        return 0;
    }
    // Drawn at most 64 pixels a side, the aspect kept roughly.
    const int width = std::clamp(static_cast<int>(header.width) / 4, 1, 64);
    const int height = std::clamp(static_cast<int>(header.height) / 4, 1, 64);
    if (auto image = ui::Image::fromData(bytes, width, height)) {
        if (image->pixels().width != width || image->pixels().height != height) {
            std::abort();
        }
    }
    return 0;
}
