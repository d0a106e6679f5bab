#include "platform/ui/views/JpegMarkers.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace ui {

namespace {

constexpr int kStartOfImage = 0xD8;
constexpr int kEndOfImage = 0xD9;
constexpr int kStartOfScan = 0xDA;

constexpr std::size_t kMaxComponents = 10;
constexpr int kMaxSampling = 4;
constexpr std::uint64_t kBlockSide = 8;
// 64 coefficients of 2 bytes.
constexpr std::uint64_t kBlockBytes = 64 * 2;

// The frame headers, 0xC0 to 0xCF save the tables' markers among them.
bool isFrame(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressive(int marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

std::uint64_t roundUp(std::uint64_t value, std::uint64_t step) {
    return (value + step - 1) / step * step;
}

} // namespace

// The device's bytes, read a block at a time.
class JpegMarkers::Bytes {
public:
    explicit Bytes(QIODevice& device) : device_(device), block_(64 << 10) {}

    // The next byte, or -1 at the end.
    int next() { return available() ? static_cast<std::uint8_t>(block_[at_++]) : -1; }
    // Passes over `count` bytes; false when they end first.
    bool skip(std::size_t count) {
        while (count > 0) {
            if (!available()) {
                return false;
            }
            const std::size_t step = std::min(count, end_ - at_);
            at_ += step;
            count -= step;
        }
        return true;
    }
    // The next `count` bytes; false when they end first.
    bool read(std::size_t count, std::vector<std::uint8_t>& into) {
        into.clear();
        for (int byte = 0; into.size() < count && (byte = next()) >= 0;) {
            into.push_back(static_cast<std::uint8_t>(byte));
        }
        return into.size() == count;
    }
    // The next marker a decoder acts on, or -1 at the end. Fill bytes, stuffed zeros, restart
    // markers and the codes below the frame headers' are passed over, as a decoder passes over
    // them in coded data or stops at them.
    int nextMarker() {
        while (passMarkerByte()) {
            int code = next();
            while (code == 0xFF) {
                code = next();
            }
            if (code < 0) {
                return -1;
            }
            if (code >= 0xC0 && (code < 0xD0 || code > 0xD7)) {
                return code;
            }
        }
        return -1;
    }

private:
    // Passes over the bytes up to the next 0xFF, that one included; false when there is none.
    bool passMarkerByte() {
        while (available()) {
            const void* found = std::memchr(block_.data() + at_, 0xFF, end_ - at_);
            if (found) {
                at_ = static_cast<std::size_t>(static_cast<const char*>(found) - block_.data()) + 1;
                return true;
            }
            at_ = end_;
        }
        return false;
    }

    // Whether a byte is there, reading the next block when the last one is done.
    bool available() {
        if (at_ < end_) {
            return true;
        }
        const qint64 read = device_.read(block_.data(), static_cast<qint64>(block_.size()));
        if (read <= 0) {
            return false;
        }
        at_ = 0;
        end_ = static_cast<std::size_t>(read);
        return true;
    }

    QIODevice& device_;
    std::vector<char> block_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
};

JpegMarkers::JpegMarkers(QIODevice& device, int enoughScans) {
    const qint64 start = device.pos();
    Bytes in(device);
    jpeg_ = in.next() == 0xFF && in.next() == kStartOfImage;
    if (jpeg_) {
        walk(in, enoughScans);
    }
    device.seek(start);
}

std::uint64_t JpegMarkers::coefficientBytes() const {
    if (components_.empty() ||
        (!progressive_ && firstScanComponents_ >= static_cast<int>(components_.size()))) {
        return 0;
    }
    int widest = 1;
    int tallest = 1;
    for (const Sampling& component : components_) {
        widest = std::max(widest, component.horizontal);
        tallest = std::max(tallest, component.vertical);
    }
    std::uint64_t bytes = 0;
    for (const Sampling& component : components_) {
        const std::uint64_t across =
            roundUp(std::uint64_t(width_) * component.horizontal, kBlockSide * widest) /
            (kBlockSide * widest);
        const std::uint64_t down =
            roundUp(std::uint64_t(height_) * component.vertical, kBlockSide * tallest) /
            (kBlockSide * tallest);
        bytes +=
            roundUp(across, component.horizontal) * roundUp(down, component.vertical) * kBlockBytes;
    }
    return bytes;
}

void JpegMarkers::walk(Bytes& in, int enoughScans) {
    bool framed = false;
    std::vector<std::uint8_t> segment;
    for (int marker = in.nextMarker();
         marker >= 0 && marker != kEndOfImage && marker != kStartOfImage;
         marker = in.nextMarker()) {
        const int high = in.next();
        const int low = in.next();
        if (low < 0) {
            return;
        }
        // A decoder passes over no bytes for a length under 2.
        const auto length = static_cast<std::size_t>(std::max(high << 8 | low, 2) - 2);
        const bool firstFrame = isFrame(marker) && !framed && scans_ == 0;
        const bool firstScan = marker == kStartOfScan && scans_ == 0;
        if (marker == kStartOfScan) {
            ++scans_;
        }
        if (firstFrame || firstScan) {
            if (!in.read(length, segment)) {
                return;
            }
            if (firstFrame) {
                framed = true;
                readFrame(marker, segment);
            } else if (!segment.empty()) {
                firstScanComponents_ = segment[0];
            }
        } else if (!in.skip(length)) {
            return;
        }
        if (scans_ >= enoughScans) {
            return;
        }
    }
}

void JpegMarkers::readFrame(int marker, const std::vector<std::uint8_t>& segment) {
    // Precision, height, width, the count of components, then 3 bytes a component.
    if (segment.size() < 6) {
        return;
    }
    const int height = segment[1] << 8 | segment[2];
    const int width = segment[3] << 8 | segment[4];
    const std::size_t count = segment[5];
    if (height == 0 || width == 0 || count == 0 || count > kMaxComponents ||
        segment.size() != 6 + 3 * count) {
        return;
    }
    std::vector<Sampling> components;
    for (std::size_t i = 0; i < count; ++i) {
        const int factors = segment[6 + 3 * i + 1];
        const Sampling sampling{factors >> 4, factors & 0xF};
        if (sampling.horizontal < 1 || sampling.horizontal > kMaxSampling ||
            sampling.vertical < 1 || sampling.vertical > kMaxSampling) {
            return;
        }
        components.push_back(sampling);
    }
    progressive_ = isProgressive(marker);
    width_ = width;
    height_ = height;
    components_ = std::move(components);
}

} // namespace ui
