#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace foundation {

class Disposables;

// A handle that ends a subscription or releases a resource. Copies share one action, which runs at
// most once; disposing again is harmless. Dropping the handle does not dispose.
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> action)
        : action_(std::make_shared<std::function<void()>>(std::move(action))) {}

    void dispose() const {
        if (!action_ || !*action_) {
            return;
        }
        auto action = std::move(*action_);
        *action_ = nullptr;
        action();
    }
    // Hands the handle to its owner's bag: disposed when the owner goes (see Disposables.h).
    void disposedBy(Disposables& bag) const;

private:
    std::shared_ptr<std::function<void()>> action_;
};

} // namespace foundation
