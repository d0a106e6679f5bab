#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace ui {
class Image;
}

namespace images {

// Decoded pictures by address, in memory: once their pixels pass the bound in bytes, the least
// recently used go first.
//
// A picture's cost is its pixel buffer (4 bytes a pixel); one that alone passes the bound is
// not kept. Used from the main thread.
class ImageCache {
public:
    explicit ImageCache(std::size_t limitBytes);

    // The picture stored under the key, now the most recently used; null if there is none.
    std::shared_ptr<ui::Image> imageForKey(const std::string& key);
    // Stores or replaces the picture under the key as the most recently used; null removes it.
    void store(const std::string& key, std::shared_ptr<ui::Image> image);

    std::size_t limit() const { return limit_; }
    // A lower bound drops the least recently used at once.
    void setLimit(std::size_t bytes);
    // The bytes held now.
    std::size_t cost() const { return cost_; }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<ui::Image> image;
        std::size_t cost;
    };

    void remove(const std::string& key);
    void trim();

    std::size_t limit_;
    std::size_t cost_ = 0;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
};

} // namespace images
