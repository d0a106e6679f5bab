// Arbitrary bytes as a picture: decoded from memory, and as a file into a thumbnail and into a
// photo at most a width wide, each turned upright by its EXIF orientation. None crashes; what
// decodes has whole pixels, a thumbnail is its square and a photo is no wider than asked.
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Image.h"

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
