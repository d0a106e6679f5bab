#pragma once

#include <functional>
#include <memory>

namespace reactive {

// A handle that ends a subscription or releases a resource. Copies share one action, which runs at
// most once; disposing again is harmless. Dropping the handle does not dispose.
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> action);

    void dispose() const;

private:
    std::shared_ptr<std::function<void()>> action_;
};

} // namespace reactive
