#pragma once

#include "platform/reactive/Disposable.h"

#include <vector>

namespace reactive {

// A bag of disposables, all disposed when the bag is destroyed (or on dispose()).
class Disposables {
public:
    Disposables() = default;
    ~Disposables();
    Disposables(const Disposables&) = delete;
    Disposables& operator=(const Disposables&) = delete;

    void add(Disposable disposable);
    // Disposes everything added so far; the bag stays usable.
    void dispose();

private:
    std::vector<Disposable> items_;
};

} // namespace reactive
