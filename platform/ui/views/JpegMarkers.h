#pragma once

#include <cstdint>
#include <vector>

class QIODevice;

namespace ui {

// What a JPEG's markers say of the work of decoding it, read without decoding: its frame and the
// scans that fill it.
//
// The markers are walked as a decoder reads them: each segment is passed over by its length, and
// the bytes after it, coded data or not, are searched for the next marker. What a decoder would
// stop at is read on, so scans are never undercounted.
class JpegMarkers {
public:
    // Reads the bytes from the device's position to the end of the image or of the bytes, or to
    // the header of the scan numbered `enoughScans`, then puts the position back.
    JpegMarkers(QIODevice& device, int enoughScans);

    // Whether the bytes start as a JPEG does.
    bool isJpeg() const { return jpeg_; }
    // Whether a frame header a decoder takes (a size, 1 to 10 components sampled 1 to 4 times)
    // came before the first scan.
    bool hasFrame() const { return !components_.empty(); }
    // The scans counted, at most `enoughScans`.
    int scans() const { return scans_; }
    // The bytes of the whole picture's coefficients, which a decoder holds when the picture comes
    // in more than one scan (progressive, or the first scan holding some of the components); 0
    // when it comes in one, or without a frame.
    std::uint64_t coefficientBytes() const;

private:
    struct Sampling {
        int horizontal;
        int vertical;
    };

    class Bytes;

    void walk(Bytes& in, int enoughScans);
    void readFrame(int marker, const std::vector<std::uint8_t>& segment);

    bool jpeg_ = false;
    bool progressive_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<Sampling> components_;
    int scans_ = 0;
    int firstScanComponents_ = 0;
};

} // namespace ui
