/*
 * Caches QImage wrappers over ui::Image pixel buffers, keyed by image address, plus one tinted
 * copy per tint color. prune() drops entries whose image has expired.
 */
#include "platform/render/ImageCache.h"

#include "platform/ui/views/Image.h"

#include <QPainter>

namespace render {

ImageCache::Entry& ImageCache::entry(const std::shared_ptr<ui::Image>& image) {
    // The key is a raw address, so the weak owner detects a new image at a reused address and
    // rebuilds the wrapper and its tints.
    Entry& e = entries_[image.get()];
    if (e.wrapper.isNull() || e.owner.expired()) {
        const ui::Image::Pixels& px = image->pixels();
        e.owner = image;
        e.tinted.clear();
        // The wrapper shares the pixel buffer without copying it. Rows are width * 4 bytes, for
        // example 40 for width 10.
        e.wrapper =
            QImage(reinterpret_cast<const uchar*>(px.argb.data()), px.width, px.height,
                   static_cast<qsizetype>(px.width) * 4, QImage::Format_ARGB32_Premultiplied);
    }
    return e;
}

const QImage& ImageCache::image(const std::shared_ptr<ui::Image>& image) {
    return entry(image).wrapper;
}

const QImage& ImageCache::tinted(const std::shared_ptr<ui::Image>& image, foundation::Color tint) {
    Entry& e = entry(image);
    // Alpha is scaled to 0-255, so 0.5 becomes 128.
    QColor color(tint.red, tint.green, tint.blue, qRound(tint.alpha * 255));
    QRgb key = color.rgba();
    for (auto& [rgba, copy] : e.tinted) {
        if (rgba == key) {
            return copy;
        }
    }
    QImage copy = e.wrapper.copy();
    if (!copy.isNull()) {
        QPainter painter(&copy);
        // SourceIn paints the tint color only where the image has coverage, scaling the result's
        // alpha by each pixel's alpha.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(copy.rect(), color);
    }
    e.tinted.emplace_back(key, std::move(copy));
    return e.tinted.back().second;
}

void ImageCache::prune() {
    std::erase_if(entries_, [](const auto& item) { return item.second.owner.expired(); });
}

} // namespace render
