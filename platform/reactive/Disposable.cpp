/*
 * Holds one shared action that dispose() runs at most once.
 */
#include "platform/reactive/Disposable.h"

#include <utility>

namespace reactive {

Disposable::Disposable(std::function<void()> action)
    : action_(std::make_shared<std::function<void()>>(std::move(action))) {}

void Disposable::dispose() const {
    if (!action_ || !*action_) {
        return;
    }
    // Cleared before the call, so a reentrant dispose() returns early.
    auto action = std::move(*action_);
    *action_ = nullptr;
    action();
}

} // namespace reactive
