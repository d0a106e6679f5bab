#include "platform/render/PngWriter.h"

#include "platform/foundation/FileOps.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <png.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace render {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A snapshot can be made again: it is replaced whole, without waiting for the disk.
class UnsyncedFileOps : public foundation::FileOps {
public:
    int fsync(int) override { return 0; }
};

// Row y's bytes as the file stores them.
using RowSource = std::function<const png_byte*(int y)>;

// The pixels as 32-bit ARGB words, in a format whose alpha is 255 wherever it is opaque.
QImage argbPixels(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
    }
}

// A row's ARGB words (0xAARRGGBB) as RGB bytes; false if a pixel is not opaque. `out` has room
// for one byte more, which each pixel's four-byte store spills into.
bool packRgb(const QRgb* pixel, int width, png_byte* out) {
    static_assert(std::endian::native == std::endian::little);
    QRgb all = 0xffffffff;
    for (int x = 0; x < width; ++x, out += 3) {
        all &= pixel[x];
        // 0x00BBGGRR, which a little-endian store lays down as R, G, B, 0.
        const std::uint32_t rgb = __builtin_bswap32(pixel[x]) >> 8;
        std::memcpy(out, &rgb, sizeof rgb);
    }
    return qAlpha(all) == 255;
}

// The rows as one PNG stream in `out`.
bool encode(std::string& out, int width, int height, bool withAlpha, const RowSource& row) {
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(
        png, &out,
        [](png_structp png, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(png))
                ->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, row(y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The bytes as the file at `path`. A file is replaced through a temporary one in its folder, so
// that a failed write leaves no file, nor half of one; a device or a FIFO is written into.
bool writeFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
        return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
               std::fflush(file.get()) == 0;
    }
    // A link is written through: the file it names is replaced, the link stays.
    std::filesystem::path target = path;
    if (auto resolved = std::filesystem::canonical(target, ec); !ec) {
        target = std::move(resolved);
    }
    return UnsyncedFileOps().replaceFile(target, bytes, 0666).ok();
}

} // namespace

// Each row stored as its difference from the row above, and zlib's fastest level with run-length
// matching: a phone screen is mostly flat colour and rows repeat, so the differences are long runs
// of zeros (coloured areas included, which unfiltered RGB bytes never make runs of), and Qt's
// writer (every filter tried, full compression) costs a snapshot many times as much. One thread,
// one row at a time, one pass over the pixels: a screen compresses in a few milliseconds, less than
// threads to share that would cost. Opaque images (every window snapshot) are written without an
// alpha channel; an image found not to be is written again with one.
bool writePng(const QImage& image, const std::string& path) {
    if (image.isNull()) {
        return false;
    }
    const QImage argb = argbPixels(image);
    const int width = argb.width();
    const int height = argb.height();
    std::vector<png_byte> rgb(static_cast<std::size_t>(width) * 3 + 1);
    bool opaque = true;
    std::string bytes;
    if (!encode(bytes, width, height, false, [&](int y) {
            opaque =
                packRgb(reinterpret_cast<const QRgb*>(argb.constScanLine(y)), width, rgb.data()) &&
                opaque;
            return rgb.data();
        })) {
        return false;
    }
    if (!opaque) {
        const QImage rgba = argb.convertToFormat(QImage::Format_RGBA8888);
        if (!encode(bytes, width, height, true, [&](int y) { return rgba.constScanLine(y); })) {
            return false;
        }
    }
    return writeFile(path, bytes);
}

} // namespace render
