#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace foundation {

// Callbacks told of each new value of a property, until removed. One being told may remove
// itself or others: those removed before their turn are not told.
template <class Value> class ObserverList {
public:
    using Id = std::uint64_t;
    using Observer = std::function<void(const Value& value)>;

    Id add(Observer observer) {
        const Id id = nextId_++;
        observers_.emplace_back(id, std::move(observer));
        return id;
    }
    void remove(Id id) {
        std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
    }
    void notify(const Value& value) {
        auto observers = observers_;
        for (const auto& [id, observer] : observers) {
            const bool present =
                std::any_of(observers_.begin(), observers_.end(),
                            [id = id](const auto& entry) { return entry.first == id; });
            if (present) {
                observer(value);
            }
        }
    }

private:
    std::vector<std::pair<Id, Observer>> observers_;
    Id nextId_ = 1;
};

} // namespace foundation
