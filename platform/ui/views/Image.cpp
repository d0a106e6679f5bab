#include "platform/ui/views/Image.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/ui/views/JpegMarkers.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRgb>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

// Named images are drawn at this scale.
constexpr double resourceScale = 2;

std::shared_ptr<const Image::Pixels> pixelsOf(const QImage& decoded) {
    QImage image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto pixels = std::make_shared<Image::Pixels>();
    pixels->width = image.width();
    pixels->height = image.height();
    pixels->argb.resize(static_cast<std::size_t>(image.width()) *
                        static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        auto row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy(row, row + image.width(),
                  pixels->argb.begin() + static_cast<std::ptrdiff_t>(y) * image.width());
    }
    return pixels;
}

// Decodes a PNG file with libpng straight into premultiplied pixels (Qt's reader would load every
// image-format plugin first); null if it does not decode.
std::shared_ptr<const Image::Pixels> readPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        return nullptr;
    }
    const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_BGRA; // 0xAARRGGBB words on little-endian machines
    auto pixels = std::make_shared<Image::Pixels>();
    pixels->width = static_cast<int>(png.width);
    pixels->height = static_cast<int>(png.height);
    pixels->argb.resize(static_cast<std::size_t>(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, pixels->argb.data(), 0, nullptr)) {
        png_image_free(&png);
        return nullptr;
    }
    if (hasAlpha) {
        for (std::uint32_t& argb : pixels->argb) {
            argb = qPremultiply(argb);
        }
    }
    return pixels;
}

// The size a PNG file's header gives; empty if it has no readable PNG header or its pixels are
// past the size Qt's readers allocate.
QSize pngSize(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        return {};
    }
    png_image_free(&png);
    const std::uint64_t bytes = std::uint64_t{png.width} * png.height * 4;
    const auto limit = static_cast<std::uint64_t>(QImageReader::allocationLimit()) << 20;
    if (limit > 0 && bytes > limit) {
        return {};
    }
    return {static_cast<int>(png.width), static_cast<int>(png.height)};
}

// How much of a JPEG is read before it is decoded: scans up to one past the bound.
constexpr int kScansOfADecode = Image::kMaxPictureScans + 1;
// How much before its size is told: the header, to its first scan's.
constexpr int kScansOfASize = 1;

// Whether the bytes, if they are a JPEG, have a frame and need little enough of the decoder's
// memory, and no more than the bound's scans among the first `scansToCount`.
bool jpegWithinBounds(QIODevice& device, int scansToCount) {
    const JpegMarkers jpeg(device, scansToCount);
    return !jpeg.isJpeg() || (jpeg.hasFrame() && jpeg.scans() <= Image::kMaxPictureScans &&
                              jpeg.coefficientBytes() <= Image::kMaxDecodingBytes);
}

// Whether the reader's header gives a picture of some size within the bounds, a JPEG's scans
// counted as jpegWithinBounds counts them.
bool readableWithinBound(QImageReader& reader, int scansToCount) {
    if (!reader.canRead() || !jpegWithinBounds(*reader.device(), scansToCount)) {
        return false;
    }
    const QSize size = reader.size();
    return !size.isEmpty() && std::int64_t{size.width()} * size.height() <= Image::kMaxPictureArea;
}

// A picture file open for reading, and its reader. The descriptor is closed here, after Qt's file
// is done with it: a close inside Qt is one ThreadSanitizer does not watch, and the descriptor's
// next owner would look raced.
struct PictureFile {
    explicit PictureFile(int descriptor) : descriptor(descriptor) {}
    ~PictureFile() {
        reader.setDevice(nullptr);
        file.close();
        ::close(descriptor);
    }

    int descriptor;
    QFile file;
    QImageReader reader;
};

// A reader of the file named by the path's bytes, whatever their encoding; null when it is not a
// regular file or not a readable picture. What is not a regular file (a FIFO, a device) is never
// read, and opening it does not wait.
std::unique_ptr<PictureFile> openPicture(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    auto picture = std::make_unique<PictureFile>(descriptor);
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !picture->file.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        return nullptr;
    }
    picture->reader.setDevice(&picture->file);
    if (!readableWithinBound(picture->reader, kScansOfADecode)) {
        return nullptr;
    }
    return picture;
}

// The stored size turned upright by the file's orientation.
QSize uprightSize(const QImageReader& reader) {
    QSize size = reader.size();
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)
               ? size.transposed()
               : size;
}

// The picture turned upright by its EXIF orientation; a null QImage when it does not decode.
QImage readUpright(QImageReader& reader) {
    reader.setAutoTransform(true);
    return reader.read();
}

// The upright picture as an image; null when it does not decode.
std::shared_ptr<Image> readPicture(QImageReader& reader, double scale) {
    QImage decoded = readUpright(reader);
    if (decoded.isNull()) {
        return nullptr;
    }
    return std::make_shared<Image>(pixelsOf(decoded), scale);
}

// A reader of picture bytes, over them without a copy.
struct DataReader {
    explicit DataReader(const std::vector<std::uint8_t>& data)
        : bytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                        static_cast<qsizetype>(data.size()))),
          buffer(&bytes) {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    }
    // Whether the bytes are a picture of some size within the bounds, a JPEG's scans counted as
    // jpegWithinBounds counts them.
    bool readable(int scansToCount) {
        return !bytes.isEmpty() && readableWithinBound(reader, scansToCount);
    }

    QByteArray bytes;
    QBuffer buffer;
    QImageReader reader;
};

} // namespace

// The pixels, given or decoded from a PNG file once, when first asked for.
class Image::Source {
public:
    explicit Source(std::shared_ptr<const Pixels> pixels)
        : width_(pixels->width), height_(pixels->height), pixels_(std::move(pixels)) {}
    Source(std::string path, int width, int height)
        : path_(std::move(path)), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    const Pixels& pixels() const {
        if (!path_.empty()) {
            std::call_once(decoded_, [this] { pixels_ = decode(); });
        }
        return *pixels_;
    }

private:
    // The file's pixels; clear ones of the size its header gave when they do not decode.
    std::shared_ptr<const Pixels> decode() const {
        if (auto decoded = readPng(path_)) {
            return decoded;
        }
        auto clear = std::make_shared<Pixels>();
        clear->width = width_;
        clear->height = height_;
        clear->argb.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
        return clear;
    }

    std::string path_;
    int width_;
    int height_;
    mutable std::once_flag decoded_;
    mutable std::shared_ptr<const Pixels> pixels_;
};

Image::Image(std::shared_ptr<const Pixels> pixels, double scale, std::string name)
    : source_(std::make_shared<const Source>(pixels ? std::move(pixels)
                                                    : std::make_shared<const Pixels>())),
      scale_(scale > 0 ? scale : 1), name_(std::move(name)) {}

Image::Image(foundation::Passkey<Image>, std::string path, int width, int height, double scale,
             std::string name)
    : source_(std::make_shared<const Source>(std::move(path), width, height)), scale_(scale),
      name_(std::move(name)) {}

std::string Image::resourceDirectory() {
    const auto& identity = foundation::AppIdentity::current();
    if (auto dir = identity.environment("RESOURCES"); !dir.empty()) {
        return dir;
    }
    return identity.resourceFolder;
}

std::shared_ptr<Image> Image::named(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Image>> cache;
    std::string base = name;
    if (base.size() > 4 && base.ends_with(".png")) {
        base.resize(base.size() - 4);
    }
    if (base.empty()) {
        return nullptr;
    }
    std::filesystem::path path = std::filesystem::path(resourceDirectory()) / (base + ".png");
    std::string key = path.string();
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return nullptr;
    }
    const QSize size = pngSize(key);
    if (size.isEmpty()) {
        return nullptr;
    }
    auto image = std::make_shared<Image>(foundation::Passkey<Image>(), key, size.width(),
                                         size.height(), resourceScale, base);
    cache.emplace(key, image);
    return image;
}

std::shared_ptr<Image> Image::fromData(const std::vector<std::uint8_t>& data, double scale) {
    DataReader in(data);
    return in.readable(kScansOfADecode) ? readPicture(in.reader, scale) : nullptr;
}

foundation::Size Image::pixelSizeOfData(const std::vector<std::uint8_t>& data) {
    DataReader in(data);
    if (!in.readable(kScansOfASize)) {
        return {};
    }
    const QSize size = uprightSize(in.reader);
    return {static_cast<double>(size.width()), static_cast<double>(size.height())};
}

std::shared_ptr<Image> Image::fromData(const std::vector<std::uint8_t>& data, int width, int height,
                                       double scale) {
    DataReader in(data);
    if (width <= 0 || height <= 0 || !in.readable(kScansOfADecode)) {
        return nullptr;
    }
    // Scaling happens before the turn, so in the stored orientation.
    const bool turned =
        in.reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    in.reader.setScaledSize(turned ? QSize(height, width) : QSize(width, height));
    return readPicture(in.reader, scale);
}

std::shared_ptr<Image> Image::fromFile(const std::string& path, int maxWidth, double scale) {
    auto picture = openPicture(path);
    if (!picture || maxWidth <= 0) {
        return nullptr;
    }
    QImageReader& reader = picture->reader;
    const QSize upright = uprightSize(reader);
    if (upright.width() > maxWidth) {
        // Scaling happens before the turn, so in the stored orientation.
        const double factor = static_cast<double>(maxWidth) / upright.width();
        const QSize stored = reader.size();
        reader.setScaledSize(
            {std::max(1, static_cast<int>(std::lround(stored.width() * factor))),
             std::max(1, static_cast<int>(std::lround(stored.height() * factor)))});
    }
    return readPicture(reader, scale);
}

std::shared_ptr<Image> Image::thumbnailFromFile(const std::string& path, int side, double scale) {
    auto picture = openPicture(path);
    if (!picture || side <= 0) {
        return nullptr;
    }
    QImageReader& reader = picture->reader;
    // The centre square is the same before and after the turn. The picture is never scaled up
    // before the square is cut, so that no more than the picture's and the cell's pixels are
    // held, whatever the picture's shape.
    const QSize stored = reader.size();
    const int square = std::min(stored.width(), stored.height());
    const QRect centre((stored.width() - square) / 2, (stored.height() - square) / 2, square,
                       square);
    if (reader.supportsOption(QImageIOHandler::ClipRect)) {
        // Cut and scaled down while decoding (JPEG).
        reader.setClipRect(centre);
        reader.setScaledSize({side, side});
    } else if (square > side) {
        // Scaled down as a whole to cover the cell, then cut.
        const QSize cover = stored.scaled(side, side, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(cover);
        reader.setScaledClipRect(
            {(cover.width() - side) / 2, (cover.height() - side) / 2, side, side});
    } else {
        // Cut once decoded, then scaled up below.
        reader.setClipRect(centre);
    }
    QImage decoded = readUpright(reader);
    if (decoded.isNull()) {
        return nullptr;
    }
    if (decoded.size() != QSize(side, side)) {
        decoded = decoded.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return std::make_shared<Image>(pixelsOf(decoded), scale);
}

std::shared_ptr<Image> Image::withColor(foundation::Color color, foundation::Size size) {
    auto pixels = std::make_shared<Pixels>();
    pixels->width = std::max(1, static_cast<int>(std::ceil(size.width)));
    pixels->height = std::max(1, static_cast<int>(std::ceil(size.height)));
    auto a = static_cast<std::uint32_t>(std::lround(std::clamp(color.alpha, 0.0, 1.0) * 255));
    auto premultiply = [a](std::uint8_t c) { return (c * a + 127) / 255; };
    std::uint32_t argb = a << 24 | premultiply(color.red) << 16 | premultiply(color.green) << 8 |
                         premultiply(color.blue);
    pixels->argb.assign(
        static_cast<std::size_t>(pixels->width) * static_cast<std::size_t>(pixels->height), argb);
    return std::make_shared<Image>(std::move(pixels), 1);
}

foundation::Size Image::size() const {
    return {source_->width() / scale_, source_->height() / scale_};
}

const Image::Pixels& Image::pixels() const {
    return source_->pixels();
}

// A QImage over the pixels, without copying; null when they are not whole.
QImage Image::asQImage() const {
    const Pixels& px = pixels();
    const auto count = static_cast<std::size_t>(px.width) * static_cast<std::size_t>(px.height);
    if (px.width <= 0 || px.height <= 0 || px.argb.size() < count) {
        return {};
    }
    return QImage(reinterpret_cast<const uchar*>(px.argb.data()), px.width, px.height, px.width * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

std::shared_ptr<Image> Image::scaledToSize(foundation::Size size) const {
    int width = static_cast<int>(std::lround(size.width));
    int height = static_cast<int>(std::lround(size.height));
    QImage source = asQImage();
    if (width <= 0 || height <= 0 || source.isNull()) {
        return nullptr;
    }
    return std::make_shared<Image>(
        pixelsOf(source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 1);
}

std::vector<std::uint8_t> Image::jpegData(double quality) const {
    const QImage image = asQImage();
    if (image.isNull()) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG",
                    static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)))) {
        return {};
    }
    return {bytes.begin(), bytes.end()};
}

std::shared_ptr<Image> Image::withRenderingMode(ImageRenderingMode mode) const {
    auto copy = std::make_shared<Image>(*this);
    copy->renderingMode_ = mode;
    return copy;
}

} // namespace ui
