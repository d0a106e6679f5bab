#pragma once

#include "platform/ui/views/View.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// The views of one kind an item view keeps for reuse by reuse identifier, and the factories that
// make new ones. Item is a view with a reuseIdentifier().
//
// A view that leaves the screen is kept, hidden, under its identifier; one without an identifier
// leaves its superview instead. A kept view handed out again is lent until it is placed on screen;
// reclaim keeps again what is still lent, and trim drops from the superview the views beyond
// those on screen (at least kMinimumKept) of each identifier.
template <class Item> class ReusePool {
public:
    // For views with few items on screen.
    static constexpr std::size_t kMinimumKept = 2;

    using Factory = std::function<std::shared_ptr<Item>(const std::string& reuseIdentifier)>;

    void registerFactory(const std::string& identifier, Factory factory) {
        factories_[identifier] = std::move(factory);
    }

    // The view kept last under the identifier, now lent; null when none is kept.
    std::shared_ptr<Item> reuse(const std::string& identifier) {
        auto pool = kept_.find(identifier);
        if (pool == kept_.end() || pool->second.empty()) {
            return nullptr;
        }
        auto item = std::move(pool->second.back());
        pool->second.pop_back();
        lent_.push_back(item);
        return item;
    }

    // A new view from the factory registered under the identifier, given the identifier; null
    // when there is none.
    std::shared_ptr<Item> make(const std::string& identifier) const {
        auto factory = factories_.find(identifier);
        if (factory == factories_.end() || !factory->second) {
            return nullptr;
        }
        return factory->second(identifier);
    }

    // The view is on screen: no longer lent.
    void place(const View& view) {
        std::erase_if(lent_, [&view](const auto& item) { return item.get() == &view; });
    }

    void keep(const std::shared_ptr<Item>& item) {
        if (item->reuseIdentifier().empty()) {
            item->removeFromSuperview();
            return;
        }
        item->setHidden(true);
        kept_[item->reuseIdentifier()].push_back(item);
    }

    void reclaim() {
        for (auto& item : lent_) {
            kept_[item->reuseIdentifier()].push_back(std::move(item));
        }
        lent_.clear();
    }

    void trim(std::size_t onScreen) {
        const std::size_t limit = std::max(onScreen, kMinimumKept);
        for (auto& [identifier, pool] : kept_) {
            while (pool.size() > limit) {
                pool.back()->removeFromSuperview();
                pool.pop_back();
            }
        }
    }

private:
    using Items = std::vector<std::shared_ptr<Item>>;

    std::map<std::string, Factory> factories_;
    std::map<std::string, Items> kept_;
    Items lent_;
};

} // namespace ui
