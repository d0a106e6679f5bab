#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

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

// Bytes of the given values, each taken modulo 256.
inline QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values) {
        bytes.append(static_cast<char>(value & 0xFF));
    }
    return bytes;
}

// A segment: its marker, its length and its bytes.
inline QByteArray jpegSegment(int marker, const QByteArray& bytes) {
    const int length = static_cast<int>(bytes.size()) + 2;
    return bytesOf({0xFF, marker, length >> 8, length}) + bytes;
}

// The start of a JPEG written marker by marker: the start of image, a quantisation table, DC and
// AC tables of one one-bit code each (a zero difference, the end of a block), and the frame
// header `frame` (0xC0 sequential, 0xC2 progressive, ...) of components 1, 2, ... with the
// sampling factors given (0x11 full, 0x22 twice the others').
inline QByteArray jpegHead(int frame, int width, int height, const std::vector<int>& sampling) {
    QByteArray jpeg = bytesOf({0xFF, 0xD8});
    jpeg += jpegSegment(0xDB, QByteArray(1, 0) + QByteArray(64, 1));
    QByteArray header =
        bytesOf({8, height >> 8, height, width >> 8, width, static_cast<int>(sampling.size())});
    for (std::size_t i = 0; i < sampling.size(); ++i) {
        header += bytesOf({static_cast<int>(i) + 1, sampling[i], 0});
    }
    jpeg += jpegSegment(frame, header);
    // Table class and number, the count of codes of each length from 1 to 16, the values.
    const QByteArray oneCode = bytesOf({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    return jpeg + jpegSegment(0xC4, bytesOf({0x00}) + oneCode + bytesOf({0x10}) + oneCode);
}

// A scan header of the components, its spectral band and its bit positions, then its coded data.
inline QByteArray jpegScan(const std::vector<int>& components, int start, int end, int high,
                           int low, const QByteArray& data) {
    QByteArray header = bytesOf({static_cast<int>(components.size())});
    for (int component : components) {
        header += bytesOf({component, 0});
    }
    header += bytesOf({start, end, high << 4 | low});
    return jpegSegment(0xDA, header) + data;
}

// An 8 x 8 grey progressive JPEG of three components in `scans` scans (1 to 2,647), each a valid
// step: the DC coefficients in the first, then each AC coefficient of each component in turn,
// first from its 14th bit, then refined a bit a scan. Each scan's data is one byte.
inline QByteArray jpegInScans(int scans) {
    QByteArray jpeg = jpegHead(0xC2, 8, 8, {0x11, 0x11, 0x11});
    // Three zero differences, then padding.
    jpeg += jpegScan({1, 2, 3}, 0, 0, 0, 0, bytesOf({0x1F}));
    int left = scans - 1;
    for (int component = 1; component <= 3; ++component) {
        for (int coefficient = 1; coefficient <= 63; ++coefficient) {
            for (int bit = 13; bit >= 0 && left > 0; --bit, --left) {
                // The end of the block, then padding.
                jpeg += jpegScan({component}, coefficient, coefficient, bit == 13 ? 0 : bit + 1,
                                 bit, bytesOf({0x7F}));
            }
        }
    }
    return jpeg + bytesOf({0xFF, 0xD9});
}

inline void writeFile(const std::filesystem::path& path, const QByteArray& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
}

} // namespace testsupport
