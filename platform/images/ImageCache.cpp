/*
 * Keeps decoded pictures in a list ordered by use, with a map from each key to its list node.
 * store puts a picture at the front and adds its pixel bytes to a running total, and trim drops
 * pictures from the back until that total fits the bound.
 */
#include "platform/images/ImageCache.h"

#include "platform/ui/views/Image.h"

#include <cstdint>

namespace images {

ImageCache::ImageCache(std::size_t limitBytes) : limit_(limitBytes) {}

std::shared_ptr<ui::Image> ImageCache::imageForKey(const std::string& key) {
    auto found = byKey_.find(key);
    if (found == byKey_.end()) {
        return nullptr;
    }
    // Splicing moves the node itself, so the iterator held in byKey_ stays valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->image;
}

void ImageCache::store(const std::string& key, std::shared_ptr<ui::Image> image) {
    // Removing first takes a replaced picture's cost off the total before the new one is counted.
    remove(key);
    if (!image) {
        return;
    }
    // A 100 by 50 picture has 5000 pixels and costs 20000 bytes.
    const std::size_t cost = image->pixels().argb.size() * sizeof(std::uint32_t);
    if (cost > limit_) {
        return;
    }
    entries_.push_front({key, std::move(image), cost});
    byKey_[key] = entries_.begin();
    cost_ += cost;
    trim();
}

void ImageCache::setLimit(std::size_t bytes) {
    limit_ = bytes;
    trim();
}

void ImageCache::remove(const std::string& key) {
    if (auto found = byKey_.find(key); found != byKey_.end()) {
        cost_ -= found->second->cost;
        entries_.erase(found->second);
        byKey_.erase(found);
    }
}

void ImageCache::trim() {
    while (cost_ > limit_) {
        const Entry& oldest = entries_.back();
        cost_ -= oldest.cost;
        byKey_.erase(oldest.key);
        entries_.pop_back();
    }
}

} // namespace images
