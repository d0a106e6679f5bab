/*
 * Tests ui::Image built from PNG bytes and from files named under a resource directory that an
 * environment variable points to. The NamedImageTest fixture writes valid, broken, truncated and
 * oversized pictures into a per-process temporary directory in SetUp, points the variable at it,
 * and undoes both in TearDown. Named images load at scale 2, so their size in points is half their
 * pixel size, while fromData images are at scale 1. Other tests check that pixels come out as
 * premultiplied ARGB, are decoded once and lazily, and are shared by rendering-mode copies.
 */
#include "platform/ui/views/Image.h"

#include "../../support/PictureFiles.h"
#include "platform/foundation/AppIdentity.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using ui::Image;

// A 4 x 2 RGBA picture: opaque red, half-transparent blue, opaque green, clear; twice.
const std::vector<std::uint8_t> pngBytes = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7f, 0xa8, 0x7d,
    0x63, 0x00, 0x00, 0x00, 0x16, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0x00,
    0x42, 0x0d, 0x40, 0x12, 0x48, 0x33, 0x40, 0x78, 0xc8, 0x02, 0x00, 0xcb, 0xe7, 0x0a, 0xf7, 0xea,
    0x46, 0x30, 0x28, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The picture's bytes with the size in its header changed (and the header's checksum made again).
std::vector<std::uint8_t> withHeaderSize(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = pngBytes;
    // In a PNG the header chunk's data starts at offset 16, after the 8-byte signature, the 4-byte
    // length and the 4-byte type. Width and height are its first two big-endian 32-bit words,
    // written here most significant byte first.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // The chunk's CRC covers its type and its 13 data bytes, 17 bytes from offset 12, and is
    // stored right after them at offset 29. Without recomputing it, a decoder would reject the
    // header for its checksum rather than for its size.
    const auto crc = static_cast<std::uint32_t>(crc32(0, &bytes[12], 17));
    for (int i = 0; i < 4; ++i) {
        bytes[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return bytes;
}

// A per-test resource directory holding one valid picture, a text file, a truncated copy and a
// copy with an oversized header.
class NamedImageTest : public testing::Test {
protected:
    // The variable's name comes from the app identity, so SetUp and TearDown ask for it here
    // instead of spelling it out.
    static std::string resourcesVariable() {
        return foundation::AppIdentity::current().environmentName("RESOURCES");
    }
    void SetUp() override {
        // The process id in the name keeps parallel test processes from sharing, or deleting, one
        // another's directory.
        dir_ =
            std::filesystem::temp_directory_path() / ("qrv_images_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "dot.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(pngBytes.data()),
                   static_cast<std::streamsize>(pngBytes.size()));
        std::ofstream(dir_ / "broken.png") << "not a picture";
        std::ofstream(dir_ / "cut.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(pngBytes.data()), 40);
        // The header claims 100000 x 100000 pixels while the rest of the bytes stay as they were;
        // Image::named("huge") is expected to give null.
        const auto huge = withHeaderSize(100000, 100000);
        std::ofstream(dir_ / "huge.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(huge.data()),
                   static_cast<std::streamsize>(huge.size()));
        ::setenv(resourcesVariable().c_str(), dir_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv(resourcesVariable().c_str());
        // remove_all also deletes the late.png and cutdata.png files that later tests write into
        // the directory.
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

// dot.png is 4 x 2 pixels, so at scale 2 its size in points is 2 x 1.
TEST_F(NamedImageTest, FindsNamesWithOrWithoutExtensionAtScaleTwo) {
    EXPECT_EQ(Image::resourceDirectory(), dir_.string());
    auto image = Image::named("dot");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), (foundation::Size{2, 1}));
    EXPECT_EQ(image->name(), "dot");
    // Named images and data decode to the same premultiplied pixels.
    EXPECT_EQ(image->pixels().argb, Image::fromData(pngBytes)->pixels().argb);
    // Loaded once: the same image for either spelling.
    EXPECT_EQ(Image::named("dot.png"), image);
}

// Each name fails in a different way: no file, an empty or extension-only name, an undecodable or
// cut file, an oversized header, and a doubled extension that is not reduced to dot.
TEST_F(NamedImageTest, UnknownOrUndecodableNamesAreNull) {
    for (const char* name :
         {"missing", "missing.png", "", ".png", "broken", "cut", "huge", "dot.png.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Image::named(name), nullptr);
    }
}

// One colour over a whole picture, as premultiplied ARGB words.
std::vector<std::uint32_t> filled(QColor colour, int width, int height) {
    // QColor::rgba() is not premultiplied. It equals the premultiplied word only when alpha is
    // 0xff or every channel is zero, as with the green and transparent fills used here.
    return std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour.rgba());
}

// The file is rewritten between steps to show when it is read: the size is read at load, and the
// pixels at the first pixels() call.
TEST_F(NamedImageTest, ReadsItsSizeOnLoadAndDecodesItsPixelsOnceWhenFirstAsked) {
    QImage picture(6, 4, QImage::Format_RGB32);
    const auto writePicture = [&](Qt::GlobalColor colour) {
        picture.fill(colour);
        testsupport::writeFile(dir_ / "late.png", testsupport::encode(picture, "PNG"));
    };
    writePicture(Qt::red);
    auto image = Image::named("late");
    ASSERT_NE(image, nullptr);
    // A 6 x 4 pixel file at scale 2 measures 3 x 2 points.
    EXPECT_EQ(image->size(), (foundation::Size{3, 2}));

    // The pixels are what the file holds when they are first drawn, and stay so.
    writePicture(Qt::green);
    // The copy is made before any pixels() call, so its first pixels() call is the decode. It sees
    // green, what the file holds at that moment, and not the red it held at load.
    auto copy = image->withRenderingMode(ui::ImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(copy->pixels().argb, filled(Qt::green, 6, 4));
    writePicture(Qt::blue);
    // Blue is not seen: the pixels decoded once are kept, and the copy and the original share one
    // buffer.
    EXPECT_EQ(image->pixels().argb, filled(Qt::green, 6, 4));
    EXPECT_EQ(&image->pixels(), &copy->pixels());
}

// The header alone fixes the size: 40 x 20 pixels is 20 x 10 points. Pixels that fail to decode
// give a clear buffer at that size, not a null image.
TEST_F(NamedImageTest, PixelsThatDoNotDecodeAreClearAtTheHeadersSize) {
    // The end of the pixel data cut off.
    const QByteArray png = testsupport::encode(testsupport::twoColourImage(40, 20), "PNG");
    testsupport::writeFile(dir_ / "cutdata.png", png.left(png.size() - 20));
    auto image = Image::named("cutdata");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (foundation::Size{20, 10}));
    EXPECT_EQ(image->pixels().width, 40);
    EXPECT_EQ(image->pixels().argb, filled(Qt::transparent, 40, 20));
}

// An image from data has scale 1, so its size equals its pixel size.
TEST(ImageTest, DecodedPixelsArePremultipliedArgb) {
    auto image = Image::fromData(pngBytes);
    ASSERT_NE(image, nullptr);
    const Image::Pixels& px = image->pixels();
    ASSERT_EQ(px.width, 4);
    ASSERT_EQ(px.height, 2);
    EXPECT_EQ(px.argb[0], 0xffff0000u);
    // Premultiplied half-transparent blue: alpha 0x80 scales the blue 0xff down to 0x80, giving
    // 0x80000080.
    EXPECT_EQ(px.argb[1], 0x80000080u);
    EXPECT_EQ(px.argb[2], 0xff00ff00u);
    EXPECT_EQ(px.argb[3], 0x00000000u);
    // Index 4 is the first pixel of the second row, which repeats the first row.
    EXPECT_EQ(px.argb[4], px.argb[0]);
    EXPECT_EQ(image->scale(), 1);
}

TEST(ImageTest, BadDataIsNull) {
    EXPECT_EQ(Image::fromData({}), nullptr);
    EXPECT_EQ(Image::fromData({1, 2, 3, 4}), nullptr);
    // Thirty bytes end inside the header chunk's checksum (offsets 29 to 32), so not even the
    // header reads.
    std::vector<std::uint8_t> cut(pngBytes.begin(), pngBytes.begin() + 30);
    EXPECT_EQ(Image::fromData(cut), nullptr);
}

TEST(ImageTest, WithColorFillsPremultipliedPixels) {
    auto image = Image::withColor(foundation::Color::rgb(255, 128, 0, 0.5), {3, 2});
    EXPECT_EQ(image->size(), (foundation::Size{3, 2}));
    ASSERT_EQ(image->pixels().argb.size(), 6u);
    // Alpha 0.5 becomes 0x80 = 128. Red is 255 x 128/255 = 128 = 0x80, green is 128 x 128/255,
    // about 64 = 0x40, and blue is 0. Index 5 is the last of the 3 x 2 = 6 pixels.
    EXPECT_EQ(image->pixels().argb[5], 0x80804000u);
}

TEST(ImageTest, RenderingModeCopySharesPixels) {
    auto image = Image::withColor(foundation::Color::white());
    auto templ = image->withRenderingMode(ui::ImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(image->renderingMode(), ui::ImageRenderingMode::Automatic);
    EXPECT_EQ(templ->renderingMode(), ui::ImageRenderingMode::AlwaysTemplate);
    // The copy shares the pixel buffer by address, and the original keeps Automatic.
    EXPECT_EQ(&templ->pixels(), &image->pixels());
}

} // namespace
