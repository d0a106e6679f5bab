#pragma once

#include "platform/foundation/Color.h"

#include <QImage>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ui {
class Image;
}

namespace render {

// QImage views of ui::Image pixels (no copy) and tinted copies of template images, kept while
// the images live.
class ImageCache {
public:
    const QImage& image(const std::shared_ptr<ui::Image>& image);
    // The image's alpha filled with the colour.
    const QImage& tinted(const std::shared_ptr<ui::Image>& image, foundation::Color tint);
    // Forgets the images that no longer exist.
    void prune();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const ui::Image> owner;
        QImage wrapper;
        std::vector<std::pair<QRgb, QImage>> tinted;
    };
    Entry& entry(const std::shared_ptr<ui::Image>& image);

    std::unordered_map<const ui::Image*, Entry> entries_;
};

} // namespace render
