#pragma once

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Passkey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QImage;

namespace ui {

enum class ImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

// A picture: premultiplied ARGB32 pixels and the scale they were drawn at. A named image reads
// only its size on load and decodes its pixels the first time they are asked for.
class Image {
public:
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> argb; // premultiplied, row-major, width * height
    };

    // Pictures from outside larger than this many pixels, as their headers give, are refused
    // before any pixel memory is taken: a decoder may hold the whole picture whatever size it
    // is decoded to.
    static constexpr std::int64_t kMaxPictureArea = 100'000'000;
    // JPEGs in more scans than this, counted by their markers, are refused: a decoder goes over
    // the whole picture once a scan. Encoders write about ten (libjpeg's script: 10 for colour,
    // 18 for CMYK, at most 60 for ten components).
    static constexpr int kMaxPictureScans = 100;
    // JPEGs whose decoder would hold more bytes than this beside the picture are refused by their
    // header: the coefficients of the whole picture, 2 bytes a sample of each component, held
    // when it comes in more than one scan (some 800 MB for a progressive CMYK one just under
    // kMaxPictureArea).
    static constexpr std::uint64_t kMaxDecodingBytes = 256 << 20;

    Image(std::shared_ptr<const Pixels> pixels, double scale, std::string name = {});
    // A PNG file of the given size in pixels, decoded on first use.
    Image(foundation::Passkey<Image>, std::string path, int width, int height, double scale,
          std::string name);

    // An image of the application's resources by name, with or without ".png"; null if unknown
    // or if its header is not a PNG's. Pixels that turn out not to decode are clear. Main thread.
    static std::shared_ptr<Image> named(const std::string& name);
    // Decodes PNG or JPEG bytes turned upright by their EXIF orientation; null if they are not a
    // picture or one past the bounds above, as are the decodes below.
    static std::shared_ptr<Image> fromData(const std::vector<std::uint8_t>& data, double scale = 1);
    // The pixel size of the picture in PNG or JPEG bytes, upright, read from its header alone;
    // empty if they are not a picture or one past the bounds its header tells (a JPEG's scans are
    // counted when it is decoded). Safe on any thread.
    static foundation::Size pixelSizeOfData(const std::vector<std::uint8_t>& data);
    // Decodes PNG or JPEG bytes turned upright, straight to `width` x `height` pixels where the
    // format allows (a JPEG's decoder scales as it reads); null if they are not a picture. Safe
    // on any thread.
    static std::shared_ptr<Image> fromData(const std::vector<std::uint8_t>& data, int width,
                                           int height, double scale = 1);
    // Decodes a picture file (JPEG, PNG, WebP and the other formats Qt reads) turned upright by
    // its EXIF orientation, scaled down while it is decoded to at most `maxWidth` pixels wide
    // (its aspect kept; a narrower picture keeps its size); null if it is not a readable picture.
    // The path is the file name's bytes, in any encoding; only a regular file is read, and what
    // is not one (a FIFO, a device) gives null at once. Safe on any thread.
    static std::shared_ptr<Image> fromFile(const std::string& path, int maxWidth, double scale = 1);
    // The centre square of a picture file, upright, decoded straight to `side` x `side` pixels:
    // a thumbnail, held in no more than the picture's and the square's pixels. Null if it is not
    // a readable picture; the file is opened as fromFile opens it. Safe on any thread.
    static std::shared_ptr<Image> thumbnailFromFile(const std::string& path, int side,
                                                    double scale = 1);
    // A one-colour image of the given size in points.
    static std::shared_ptr<Image> withColor(foundation::Color color,
                                            foundation::Size size = {1, 1});
    // The folder named images are read from: the AppIdentity's, unless <prefix>RESOURCES
    // names another.
    static std::string resourceDirectory();

    foundation::Size size() const;
    double scale() const { return scale_; }
    const std::string& name() const { return name_; }
    // Decodes a named image's file the first time; safe on any thread.
    const Pixels& pixels() const;
    // JPEG bytes at a quality from 0 (smallest) to 1 (best); empty for an image without pixels.
    std::vector<std::uint8_t> jpegData(double quality) const;
    // The whole image stretched to a size in points, at scale 1, smoothly; null for no area.
    std::shared_ptr<Image> scaledToSize(foundation::Size size) const;
    ImageRenderingMode renderingMode() const { return renderingMode_; }
    std::shared_ptr<Image> withRenderingMode(ImageRenderingMode mode) const;

private:
    class Source;

    QImage asQImage() const;

    std::shared_ptr<const Source> source_;
    double scale_;
    std::string name_;
    ImageRenderingMode renderingMode_ = ImageRenderingMode::Automatic;
};

} // namespace ui
