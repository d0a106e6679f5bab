#pragma once

#include "platform/foundation/Disposable.h"

#include <utility>
#include <vector>

namespace foundation {

// A bag of disposables, all disposed when the bag is destroyed (or on dispose()).
//
// The lifetime rule: a subscription belongs to the view, controller or view model that made it
// and ends with it. Each of them has a bag, disposables(), emptied when it is destroyed; a
// subscription it makes is put there with `signal.subscribe(...).disposedBy(disposables())`.
// Closures in a subscription capture weakSelf(), never a strong self.
class Disposables {
public:
    Disposables() = default;
    ~Disposables() { dispose(); }
    Disposables(const Disposables&) = delete;
    Disposables& operator=(const Disposables&) = delete;

    void add(Disposable disposable) { items_.push_back(std::move(disposable)); }
    // Disposes everything added so far; the bag stays usable.
    void dispose() {
        while (!items_.empty()) {
            auto items = std::move(items_);
            items_.clear();
            for (const auto& item : items) {
                item.dispose();
            }
        }
    }

private:
    std::vector<Disposable> items_;
};

inline void Disposable::disposedBy(Disposables& bag) const {
    bag.add(*this);
}

} // namespace foundation
