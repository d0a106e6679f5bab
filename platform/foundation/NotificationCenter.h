#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace foundation {

// Identifies one registration with a NotificationCenter.
struct ObserverToken {
    std::uint64_t id = 0;
    friend bool operator==(const ObserverToken&, const ObserverToken&) = default;
};

// What NotificationCenter::post delivers: a name, its sender and a payload.
struct Notification {
    std::string name;
    const void* object = nullptr;
    nlohmann::ordered_json userInfo;
};

// Synchronous, main-thread broadcast of named notifications to registered observers.
//
// post() calls the matching observers in the order they were added. Inside a callback:
// an observer removed (or whose owner goes) before its turn is not called; an observer added
// is not called for the notification being delivered, only for later ones; a nested post is
// delivered in full before the outer one continues.
class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Calls `block` for notifications named `name` (empty: any name) from `object` (nullptr:
    // any sender) while `owner` lives; an observer whose owner is gone is dropped.
    ObserverToken addObserver(std::weak_ptr<const void> owner, std::string name, const void* object,
                              Block block);
    void removeObserver(ObserverToken token);
    // Removes every observer registered with this owner.
    void removeObservers(const void* owner);
    void post(std::string name, const void* object, nlohmann::ordered_json userInfo = {});

private:
    struct Entry {
        ObserverToken token;
        std::weak_ptr<const void> owner;
        const void* ownerAddress;
        std::string name;
        const void* object;
        Block block;
        bool removed = false;
    };

    void dropRemoved();

    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t lastId_ = 0;
};

} // namespace foundation
