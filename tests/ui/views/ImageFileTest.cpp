#include "../../foundation/TempFolder.h"
#include "../../support/PictureFiles.h"
#include "platform/ui/views/Image.h"

#include <QImageWriter>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::twoColourImage;
using ui::Image;

// Red or blue, as far as a JPEG keeps them.
enum class Hue { Red, Blue, Other };

Hue hueAt(const Image& image, int x, int y) {
    const auto& pixels = image.pixels();
    const std::uint32_t argb = pixels.argb[static_cast<std::size_t>(y * pixels.width + x)];
    const int red = argb >> 16 & 0xFF;
    const int blue = argb & 0xFF;
    if (red > 200 && blue < 60) {
        return Hue::Red;
    }
    return blue > 200 && red < 60 ? Hue::Blue : Hue::Other;
}

// The hues near the start and the end of the picture's longer side.
std::pair<Hue, Hue> endsOf(const Image& image) {
    const int w = image.pixels().width;
    const int h = image.pixels().height;
    if (w >= h) {
        return {hueAt(image, w / 8, h / 2), hueAt(image, w - 1 - w / 8, h / 2)};
    }
    return {hueAt(image, w / 2, h / 8), hueAt(image, w / 2, h - 1 - h / 8)};
}

// The most memory the process has held so far, in megabytes.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

class ImageFileTest : public testing::Test {
protected:
    std::string write(const std::string& name, const QByteArray& bytes) {
        auto path = folder.path() / name;
        testsupport::writeFile(path, bytes);
        return path.string();
    }

    foundation::testing::TempFolder folder;
};

// Stored 80 x 40, red on the left and blue on the right; the orientation turns it upright, read
// from a file or from bytes.
TEST_F(ImageFileTest, JpegIsTurnedUprightByItsOrientation) {
    struct Case {
        int orientation;
        int width;
        int height;
        Hue start;
        Hue end;
    };
    const Case cases[] = {
        {1, 80, 40, Hue::Red, Hue::Blue}, // as stored
        {3, 80, 40, Hue::Blue, Hue::Red}, // half a turn
        {6, 40, 80, Hue::Red, Hue::Blue}, // a quarter clockwise: the left side on top
        {8, 40, 80, Hue::Blue, Hue::Red}, // a quarter anticlockwise: the left side below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const QByteArray jpeg =
            testsupport::jpegWithOrientation(twoColourImage(80, 40), c.orientation);
        auto path = write("turned.jpg", jpeg);
        for (const auto& image :
             {Image::fromFile(path, 1000),
              Image::fromData(std::vector<std::uint8_t>(jpeg.begin(), jpeg.end()))}) {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->pixels().width, c.width);
            EXPECT_EQ(image->pixels().height, c.height);
            EXPECT_EQ(endsOf(*image), std::make_pair(c.start, c.end));
        }

        auto thumbnail = Image::thumbnailFromFile(path, 16);
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->pixels().width, 16);
        EXPECT_EQ(thumbnail->pixels().height, 16);
        if (c.width < c.height) {
            EXPECT_EQ(hueAt(*thumbnail, 8, 1), c.start);
            EXPECT_EQ(hueAt(*thumbnail, 8, 14), c.end);
        } else {
            EXPECT_EQ(hueAt(*thumbnail, 1, 8), c.start);
            EXPECT_EQ(hueAt(*thumbnail, 14, 8), c.end);
        }
    }
}

TEST_F(ImageFileTest, WiderPicturesAreScaledToTheWidthUpright) {
    auto turned = write("turned.jpg", testsupport::jpegWithOrientation(twoColourImage(80, 40), 6));
    auto image = Image::fromFile(turned, 20);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixels().width, 20);
    EXPECT_EQ(image->pixels().height, 40);

    auto png = write("wide.png", testsupport::encode(twoColourImage(1000, 400), "PNG"));
    image = Image::fromFile(png, 828, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixels().width, 828);
    EXPECT_EQ(image->pixels().height, 331);
    EXPECT_EQ(image->size(), (foundation::Size{414, 165.5}));
}

TEST_F(ImageFileTest, ReadsPngAndWebp) {
    for (const char* format : {"PNG", "WEBP"}) {
        SCOPED_TRACE(format);
        auto path = write(std::string("picture.") + format,
                          testsupport::encode(twoColourImage(30, 10), format));
        auto image = Image::fromFile(path, 100);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixels().width, 30);
        EXPECT_EQ(endsOf(*image), std::make_pair(Hue::Red, Hue::Blue));
        auto thumbnail = Image::thumbnailFromFile(path, 8, 2);
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->size(), (foundation::Size{4, 4}));
    }
}

TEST_F(ImageFileTest, WhatIsNotAPictureIsNull) {
    const std::string paths[] = {
        write("notes.txt", "not a picture"),
        write("broken.jpg", "\xFF\xD8\xFF garbage"),
        write("empty.png", ""),
        (folder.path() / "missing.jpg").string(),
        folder.path().string(),
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Image::fromFile(path, 100), nullptr);
        EXPECT_EQ(Image::thumbnailFromFile(path, 16), nullptr);
    }
}

// A thumbnail of a picture of any shape is its centre square, held at no more than the
// picture's and the thumbnail's pixels: a 20,000 x 1 picture is not first scaled to a strip
// 20,000 thumbnails long.
TEST_F(ImageFileTest, ThumbnailsOfExtremePicturesTakeLittleMemory) {
    struct Case {
        int width;
        int height;
        const char* format;
    };
    constexpr int side = 40;
    for (const Case& c : {Case{20000, 1, "PNG"}, Case{1, 20000, "PNG"}, Case{20000, 1, "JPG"}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " " << c.format);
        QImage picture(c.width, c.height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        auto path = write(std::string("line.") + c.format, testsupport::encode(picture, c.format));
        const double before = peakMegabytes();
        auto thumbnail = Image::thumbnailFromFile(path, side);
        EXPECT_LT(peakMegabytes() - before, 16);
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->pixels().width, side);
        EXPECT_EQ(thumbnail->pixels().height, side);
        EXPECT_EQ(hueAt(*thumbnail, side / 2, side / 2), Hue::Red);
    }
}

// A progressive JPEG whose header says 30,000 x 30,000 (a small picture with its frame header
// changed): a decoder would hold the whole picture's coefficients, some 1.7 GB, whatever size it
// is decoded to. Every decode refuses it by its header, before taking pixel memory.
TEST_F(ImageFileTest, PicturesPastTheAreaBoundAreRefusedByTheirHeader) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(twoColourImage(64, 64)));
    const auto small = std::vector<std::uint8_t>(jpeg.begin(), jpeg.end());
    ASSERT_NE(Image::fromData(small), nullptr) << "the picture before its header is changed";

    const qsizetype frame = jpeg.indexOf("\xFF\xC2");
    ASSERT_GT(frame, 0) << "a progressive frame header";
    // Length (2), precision (1), then height and width, big-endian.
    for (qsizetype at : {frame + 5, frame + 7}) {
        jpeg[at] = static_cast<char>(30000 >> 8);
        jpeg[at + 1] = static_cast<char>(30000 & 0xFF);
    }
    const auto huge = std::vector<std::uint8_t>(jpeg.begin(), jpeg.end());
    const auto path = write("huge.jpg", jpeg);
    const double before = peakMegabytes();
    EXPECT_EQ(Image::thumbnailFromFile(path, 174), nullptr);
    EXPECT_EQ(Image::fromFile(path, 750), nullptr);
    EXPECT_EQ(Image::fromData(huge, 100, 100), nullptr);
    EXPECT_EQ(Image::fromData(huge), nullptr);
    EXPECT_EQ(Image::pixelSizeOfData(huge).width, 0);
    EXPECT_LT(peakMegabytes() - before, 64);
}

// A JPEG in more than kMaxPictureScans scans, counted to the end of its bytes, is refused by its
// markers: a decoder goes over the whole picture once a scan, and a hostile file is a thousand
// scans of a few bytes each.
TEST_F(ImageFileTest, JpegsInTooManyScansAreRefused) {
    using testsupport::bytesOf;
    using testsupport::jpegInScans;
    const QByteArray thousand = jpegInScans(1000);
    const QByteArray start = bytesOf({0xFF, 0xD8});
    struct Case {
        const char* name;
        QByteArray jpeg;
        bool readable;
    };
    const Case cases[] = {
        {"ten scans", jpegInScans(10), true},
        {"as many as the bound", jpegInScans(Image::kMaxPictureScans), true},
        {"one more", jpegInScans(Image::kMaxPictureScans + 1), false},
        {"a thousand", thousand, false},
        {"a thousand, the end cut off", thousand.left(thousand.size() - 100), false},
        // A decoder reads a length under 2 as no bytes to skip.
        {"a thousand after a segment of length 0",
         start + bytesOf({0xFF, 0xEF, 0, 0}) + thousand.mid(2), false},
        // Fill bytes, stuffed zeros and restart markers between markers are passed over.
        {"a thousand after fill bytes and restart markers",
         start + bytesOf({0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xD0}) + thousand.mid(2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = std::vector<std::uint8_t>(c.jpeg.begin(), c.jpeg.end());
        const auto path = write("scans.jpg", c.jpeg);
        if (c.readable) {
            auto image = Image::fromData(bytes);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->pixels().width, 8);
            EXPECT_NE(Image::thumbnailFromFile(path, 4), nullptr);
            continue;
        }
        EXPECT_EQ(Image::fromData(bytes), nullptr);
        EXPECT_EQ(Image::fromData(bytes, 4, 4), nullptr);
        EXPECT_EQ(Image::fromFile(path, 100), nullptr);
        EXPECT_EQ(Image::thumbnailFromFile(path, 4), nullptr);
    }
}

// A decoder holds the coefficients of the whole picture, 2 bytes a sample of each component,
// when the picture comes in more than one scan (progressive, or its components in scans of their
// own). Past kMaxDecodingBytes of them, the JPEG is refused by its header (here 9,999 x 9,999
// with no coded data), before any is taken: a progressive CMYK one would take some 800 MB. A
// picture in one scan holds a few rows of blocks and is bound by its area alone.
TEST_F(ImageFileTest, JpegsWhoseDecoderWouldHoldTooMuchAreRefused) {
    struct Case {
        const char* name;
        int frame;
        std::vector<int> sampling;
        std::vector<int> firstScan;
        bool readable;
    };
    const Case cases[] = {
        {"progressive CMYK", 0xC2, {0x11, 0x11, 0x11, 0x11}, {1, 2, 3, 4}, false},
        {"progressive 4:4:4", 0xC2, {0x11, 0x11, 0x11}, {1, 2, 3}, false},
        {"progressive 4:2:0", 0xC2, {0x22, 0x11, 0x11}, {1, 2, 3}, false},
        {"progressive grey", 0xC2, {0x11}, {1}, true},
        {"sequential, a scan a component", 0xC0, {0x11, 0x11, 0x11}, {1}, false},
        {"sequential in one scan", 0xC0, {0x11, 0x11, 0x11}, {1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray jpeg =
            testsupport::jpegHead(c.frame, 9999, 9999, c.sampling) +
            testsupport::jpegScan(c.firstScan, 0, c.frame == 0xC2 ? 0 : 63, 0, 0, {}) +
            testsupport::bytesOf({0xFF, 0xD9});
        const auto bytes = std::vector<std::uint8_t>(jpeg.begin(), jpeg.end());
        if (c.readable) {
            EXPECT_EQ(Image::pixelSizeOfData(bytes), (foundation::Size{9999, 9999}));
            continue;
        }
        const auto path = write("large.jpg", jpeg);
        const double before = peakMegabytes();
        EXPECT_EQ(Image::pixelSizeOfData(bytes).width, 0);
        EXPECT_EQ(Image::fromData(bytes, 100, 100), nullptr);
        EXPECT_EQ(Image::thumbnailFromFile(path, 174), nullptr);
        EXPECT_LT(peakMegabytes() - before, 64);
    }
}

// A file is opened by the bytes of its name, valid UTF-8 or not.
TEST_F(ImageFileTest, FilesAreOpenedByTheBytesOfTheirNames) {
    for (const char* name : {"\xFF\xFE.jpg", "照片.jpg", "a b.jpg"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(name)));
        auto path = write(name, testsupport::encode(twoColourImage(30, 10), "JPG"));
        auto image = Image::fromFile(path, 100);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixels().width, 30);
        EXPECT_NE(Image::thumbnailFromFile(path, 8), nullptr);
    }
}

// Only regular files are read: a FIFO gives null at once, where opening it to read would wait
// for a writer for good.
TEST_F(ImageFileTest, AFifoIsNotReadNorWaitedOn) {
    const std::string fifo = (folder.path() / "fifo.jpg").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto reads = std::async(std::launch::async, [fifo] {
        return Image::fromFile(fifo, 100) == nullptr &&
               Image::thumbnailFromFile(fifo, 16) == nullptr;
    });
    // A read that waits on the FIFO is let go by a writer that opens and closes it, so that the
    // test fails instead of hanging.
    bool waited = false;
    while (reads.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        waited = true;
        if (const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) {
            ::close(writer);
        }
    }
    EXPECT_FALSE(waited);
    EXPECT_TRUE(reads.get());
}

} // namespace
