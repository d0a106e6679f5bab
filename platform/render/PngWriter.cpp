#include "platform/render/PngWriter.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace render {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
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

bool isOpaque(const QImage& argb) {
    if (argb.format() == QImage::Format_RGB32) {
        return true;
    }
    for (int y = 0; y < argb.height(); ++y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(pixel[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

bool writeRows(std::FILE* file, int width, int height, bool withAlpha, const RowSource& row) {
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
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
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

} // namespace

// No row filters and zlib's fastest level with run-length matching: a phone screen is mostly
// flat colour, and Qt's writer (every filter tried, full compression) costs a snapshot many
// times as much. One thread, one row at a time: a screen compresses in a few milliseconds, less
// than threads to share that would cost. Opaque images (every window snapshot) are written
// without an alpha channel.
bool writePng(const QImage& image, const std::string& path) {
    if (image.isNull()) {
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    const QImage argb = argbPixels(image);
    const int width = argb.width();
    bool written = false;
    if (isOpaque(argb)) {
        std::vector<png_byte> rgb(static_cast<std::size_t>(width) * 3);
        written = writeRows(file.get(), width, argb.height(), false, [&](int y) {
            const auto* pixel = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            png_byte* out = rgb.data();
            for (int x = 0; x < width; ++x) {
                *out++ = static_cast<png_byte>(qRed(pixel[x]));
                *out++ = static_cast<png_byte>(qGreen(pixel[x]));
                *out++ = static_cast<png_byte>(qBlue(pixel[x]));
            }
            return rgb.data();
        });
    } else {
        const QImage rgba = argb.convertToFormat(QImage::Format_RGBA8888);
        written = writeRows(file.get(), width, argb.height(), true,
                            [&](int y) { return rgba.constScanLine(y); });
    }
    return written && std::fflush(file.get()) == 0 && !std::ferror(file.get());
}

} // namespace render
