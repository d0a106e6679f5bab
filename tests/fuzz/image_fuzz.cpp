// Arbitrary bytes as a picture: decoded from memory, whole and at a smaller drawn size as a web
// page's pictures are, and as a file into a thumbnail and into a photo at most a width wide, each
// turned upright by its EXIF orientation. None crashes; what decodes has whole pixels, a picture
// drawn at a size has exactly those pixels, a thumbnail is its square and a photo is no wider
// than asked.
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kThumbnailSide = 64;
constexpr int kPhotoWidth = 100;
constexpr int kDrawnSide = 64;

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void checkWhole(const ui::Image& image) {
    const auto& pixels = image.pixels();
    check(pixels.width > 0 && pixels.height > 0 &&
          pixels.argb.size() ==
              static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
}

// The file the bytes are written to, one for the process.
const std::string& picturePath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("qrv-image-fuzz-" + std::to_string(getpid())))
            .string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ui::TextMeasurer::shared(); // the QGuiApplication, for Qt's image readers
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (auto image = ui::Image::fromData(bytes)) {
        checkWhole(*image);
    }
    const foundation::Size header = ui::Image::pixelSizeOfData(bytes);
    if (header.width > 0 && header.height > 0) {
        const int width = std::clamp(static_cast<int>(header.width) / 4, 1, kDrawnSide);
        const int height = std::clamp(static_cast<int>(header.height) / 4, 1, kDrawnSide);
        if (auto drawn = ui::Image::fromData(bytes, width, height)) {
            check(drawn->pixels().width == width && drawn->pixels().height == height);
        }
    }
    std::ofstream(picturePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (auto thumbnail = ui::Image::thumbnailFromFile(picturePath(), kThumbnailSide)) {
        checkWhole(*thumbnail);
        check(thumbnail->pixels().width == kThumbnailSide &&
              thumbnail->pixels().height == kThumbnailSide);
    }
    if (auto photo = ui::Image::fromFile(picturePath(), kPhotoWidth)) {
        checkWhole(*photo);
        check(photo->pixels().width <= kPhotoWidth);
    }
    std::filesystem::remove(picturePath());
    return 0;
}
