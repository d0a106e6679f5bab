#include "platform/render/PngWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>
#include <thread>
#include <vector>
#include <zlib.h>

namespace render {

namespace {

// Bands are compressed on their own threads; smaller ones are not worth a thread.
constexpr int kMinRowsPerBand = 128;
constexpr unsigned kMaxBands = 8;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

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

// One band of rows as a piece of the image's deflate stream, and the Adler-32 of its bytes.
struct Band {
    int firstRow = 0;
    int endRow = 0;
    bool last = false;
    // Cleared when an RGB band meets a pixel that is not opaque.
    bool opaque = true;
    bool ok = false;
    std::unique_ptr<unsigned char[]> deflated;
    std::size_t size = 0;
    uLong adler = 0;
};

std::size_t rowBytes(int width, bool withAlpha) {
    return 1 + static_cast<std::size_t>(width) * (withAlpha ? 4 : 3);
}

// Each row is a filter byte ("none") and its pixels: RGB from opaque ARGB words, or an RGBA
// row's bytes as they are. Rows are deflated one at a time, so no copy of the band is made.
void compress(const QImage& pixels, bool withAlpha, Band& band) {
    z_stream stream{};
    // Flat interface areas are runs of one colour, which run-length matching finds fastest.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) != Z_OK) {
        return;
    }
    const int width = pixels.width();
    std::vector<unsigned char> row(rowBytes(width, withAlpha));
    const auto capacity = deflateBound(&stream, row.size() * (band.endRow - band.firstRow)) + 16;
    band.deflated = std::make_unique_for_overwrite<unsigned char[]>(capacity);
    stream.next_out = band.deflated.get();
    stream.avail_out = static_cast<uInt>(capacity);
    band.adler = adler32_z(0, nullptr, 0);
    int result = Z_OK;
    for (int y = band.firstRow; y < band.endRow && result == Z_OK; ++y) {
        if (withAlpha) {
            std::memcpy(row.data() + 1, pixels.constScanLine(y), row.size() - 1);
        } else {
            const auto* pixel = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            unsigned char* out = row.data() + 1;
            for (int x = 0; x < width; ++x) {
                if (qAlpha(pixel[x]) != 255) {
                    band.opaque = false;
                    deflateEnd(&stream);
                    return;
                }
                *out++ = static_cast<unsigned char>(qRed(pixel[x]));
                *out++ = static_cast<unsigned char>(qGreen(pixel[x]));
                *out++ = static_cast<unsigned char>(qBlue(pixel[x]));
            }
        }
        band.adler = adler32_z(band.adler, row.data(), row.size());
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        // A band before the last ends on a byte boundary without closing the stream, so the
        // pieces join into one stream.
        const bool lastRow = y + 1 == band.endRow;
        result = deflate(&stream, !lastRow ? Z_NO_FLUSH : band.last ? Z_FINISH : Z_SYNC_FLUSH);
        if (stream.avail_in != 0) {
            result = Z_BUF_ERROR;
        }
    }
    band.ok = band.last ? result == Z_STREAM_END : result == Z_OK && stream.avail_out > 0;
    band.size = stream.total_out;
    deflateEnd(&stream);
}

// The bands of an image, compressed on threads of their own.
std::vector<Band> compressBands(const QImage& pixels, bool withAlpha) {
    const int height = pixels.height();
    const unsigned bands = std::clamp(std::min(std::thread::hardware_concurrency(),
                                               static_cast<unsigned>(height / kMinRowsPerBand)),
                                      1u, kMaxBands);
    std::vector<Band> pieces(bands);
    for (unsigned i = 0; i < bands; ++i) {
        pieces[i].firstRow = static_cast<int>(static_cast<long>(height) * i / bands);
        pieces[i].endRow = static_cast<int>(static_cast<long>(height) * (i + 1) / bands);
        pieces[i].last = i + 1 == bands;
    }
    std::vector<std::jthread> threads;
    for (unsigned i = 1; i < bands; ++i) {
        threads.emplace_back(
            [&pixels, withAlpha, &band = pieces[i]] { compress(pixels, withAlpha, band); });
    }
    compress(pixels, withAlpha, pieces[0]);
    threads.clear();
    return pieces;
}

// The zlib stream of the bands: header, their deflate pieces, the combined Adler-32; empty
// when a band failed.
std::vector<unsigned char> zlibStream(const std::vector<Band>& bands, std::size_t rowSize) {
    // 0x78 0x01: a 32 KiB window, fastest compression, no dictionary.
    std::vector<unsigned char> stream = {0x78, 0x01};
    uLong adler = adler32_z(0, nullptr, 0);
    for (const Band& band : bands) {
        if (!band.ok) {
            return {};
        }
        stream.insert(stream.end(), band.deflated.get(), band.deflated.get() + band.size);
        adler = adler32_combine(adler, band.adler,
                                static_cast<z_off_t>(rowSize * (band.endRow - band.firstRow)));
    }
    for (int shift = 24; shift >= 0; shift -= 8) {
        stream.push_back(static_cast<unsigned char>(adler >> shift));
    }
    return stream;
}

// Signature, header, the image data as one IDAT chunk, end.
bool writeChunks(std::FILE* file, int width, int height, bool withAlpha,
                 const std::vector<unsigned char>& data) {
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
    png_write_info(png, info);
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), data.data(), data.size());
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

// libpng writes the chunks; the image data is deflated here, in bands on several threads, with
// run-length matching and no row filters: a phone screen is mostly flat colour, and Qt's writer
// (every filter tried, full compression, one thread) costs a snapshot many times as much.
// Opaque images (every window snapshot) are written without an alpha channel.
bool writePng(const QImage& image, const std::string& path) {
    if (image.isNull()) {
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    // Compressed as RGB first; an image found not to be opaque is compressed again as RGBA.
    QImage rows = argbPixels(image);
    bool withAlpha = false;
    std::vector<Band> bands = compressBands(rows, withAlpha);
    if (!std::all_of(bands.begin(), bands.end(), [](const Band& band) { return band.opaque; })) {
        withAlpha = true;
        rows = rows.convertToFormat(QImage::Format_RGBA8888);
        bands = compressBands(rows, withAlpha);
    }
    const std::vector<unsigned char> data = zlibStream(bands, rowBytes(rows.width(), withAlpha));
    if (data.empty()) {
        return false;
    }
    return writeChunks(file.get(), rows.width(), rows.height(), withAlpha, data) &&
           std::fflush(file.get()) == 0 && !std::ferror(file.get());
}

} // namespace render
