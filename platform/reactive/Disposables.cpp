/*
 * Collects disposables and disposes them all on dispose() or on destruction.
 */
#include "platform/reactive/Disposables.h"

#include <utility>

namespace reactive {

Disposables::~Disposables() {
    dispose();
}

void Disposables::add(Disposable disposable) {
    items_.push_back(std::move(disposable));
}

void Disposables::dispose() {
    // Loops because items added while disposing are taken by the next pass.
    while (!items_.empty()) {
        auto items = std::move(items_);
        items_.clear();
        for (const auto& item : items) {
            item.dispose();
        }
    }
}

} // namespace reactive
