#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Picture files for tests and benchmarks, written with Qt.
namespace testsupport {

// A picture whose left half is red and right half blue.
inline QImage twoColourImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

// The image encoded in a format Qt writes ("JPG", "PNG", "WEBP").
inline QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

// A JPEG whose EXIF data says how to turn it upright: orientation 1 (as stored) to 8.
inline QByteArray jpegWithOrientation(const QImage& image, int orientation) {
    QByteArray jpeg = encode(image, "JPG");
    // An APP1 segment: "Exif", a big-endian TIFF header, and one IFD with the orientation tag
    // (0x0112, a SHORT).
    const char exif[] = {
        '\xFF', '\xE1', 0, 34, 'E', 'x', 'i', 'f', 0, 0,
        'M',    'M',    0, 42, 0,   0,   0,   8,   0, 1,
        '\x01', '\x12', 0, 3,  0,   0,   0,   1,   0, static_cast<char>(orientation),
        0,      0,      0, 0,  0,   0};
    // After the start of image and the JFIF segment, if any.
    qsizetype at = 2;
    if (jpeg.size() > 6 && static_cast<std::uint8_t>(jpeg[2]) == 0xFF &&
        static_cast<std::uint8_t>(jpeg[3]) == 0xE0) {
        at = 4 + (static_cast<std::uint8_t>(jpeg[4]) << 8 | static_cast<std::uint8_t>(jpeg[5]));
    }
    jpeg.insert(at, exif, sizeof exif);
    return jpeg;
}

inline void writeFile(const std::filesystem::path& path, const QByteArray& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
}

} // namespace testsupport
