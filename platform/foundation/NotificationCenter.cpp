/*
 * Keeps observers as shared entries in the order they were added. post first collects the entries
 * whose name and sender match, then calls each unless it has since been flagged removed or its
 * owner has expired; sharing lets that collected list see flags set by callbacks and nested posts.
 * Removal only sets the flag, and dropRemoved erases flagged and expired entries after every add,
 * removal and post.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <iterator>

namespace foundation {

NotificationCenter& NotificationCenter::defaultCenter() {
    // A function-local static: every caller gets the same center, built on first use.
    static NotificationCenter center;
    return center;
}

ObserverToken NotificationCenter::addObserver(std::weak_ptr<const void> owner, std::string name,
                                              const void* object, Block block) {
    dropRemoved();
    // Advances even when nothing is stored below, so a token for a dead owner or an empty block is
    // never reused and removes nothing.
    ObserverToken token{++lastId_};
    auto alive = owner.lock();
    if (!alive || !block) {
        return token;
    }
    // The raw owner address stays comparable for removeObservers after the owner itself has
    // expired.
    entries_.push_back(std::make_shared<Entry>(
        Entry{token, std::move(owner), alive.get(), std::move(name), object, std::move(block)}));
    return token;
}

void NotificationCenter::removeObserver(ObserverToken token) {
    for (auto& entry : entries_) {
        if (entry->token == token) {
            entry->removed = true;
        }
    }
    dropRemoved();
}

void NotificationCenter::removeObservers(const void* owner) {
    for (auto& entry : entries_) {
        if (entry->ownerAddress == owner) {
            entry->removed = true;
        }
    }
    dropRemoved();
}

void NotificationCenter::post(std::string name, const void* object,
                              nlohmann::ordered_json userInfo) {
    const Notification notification{std::move(name), object, std::move(userInfo)};
    // Collected before any call, so observers a callback adds miss this notification.
    std::vector<std::shared_ptr<Entry>> matching;
    for (const auto& entry : entries_) {
        if ((entry->name.empty() || entry->name == notification.name) &&
            (entry->object == nullptr || entry->object == notification.object)) {
            matching.push_back(entry);
        }
    }
    for (const auto& entry : matching) {
        if (entry->removed) {
            continue;
        }
        auto owner = entry->owner.lock(); // kept alive while its observer runs
        if (!owner) {
            entry->removed = true;
            continue;
        }
        entry->block(notification);
    }
    dropRemoved();
}

void NotificationCenter::dropRemoved() {
    // Moved out first: destroying a block may release an owner whose destructor calls back in.
    std::vector<std::shared_ptr<Entry>> dropped;
    auto gone = [](const std::shared_ptr<Entry>& e) { return e->removed || e->owner.expired(); };
    // stable_partition keeps the surviving observers in the order they were added.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                      [&](const auto& e) { return !gone(e); });
    std::move(keep, entries_.end(), std::back_inserter(dropped));
    entries_.erase(keep, entries_.end());
}

} // namespace foundation
