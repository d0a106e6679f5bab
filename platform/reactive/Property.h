#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/reactive/Hub.h"
#include "platform/reactive/Signal.h"

#include <memory>
#include <utility>

namespace reactive {

// An observable value. signal() sends the current value first, then the value of every set(),
// also when it equals the current one (add distinctUntilChanged() for changes only). Delivery
// follows Subject's rules; a subscriber added while a set is delivered starts from the value being
// delivered, and get() already returns the newest value while queued sets wait to be delivered.
// Destroying the property ends delivery like destroying a Subject.
template <class T> class Property {
public:
    explicit Property(T initial = T()) : state_(std::make_shared<State>(std::move(initial))) {}
    ~Property() { state_->hub->close(); }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    const T& get() const { return state_->value; }
    void set(T value) { state_->set(std::move(value)); }
    Signal<T> signal() const { return state_->hub->signal(); }

private:
    struct State {
        explicit State(T initial) : value(std::move(initial)) { hub->seed(value); }
        void set(T newValue) {
            value = std::move(newValue);
            hub->sendNext(value);
        }
        T value;
        std::shared_ptr<detail::Hub<T>> hub = std::make_shared<detail::Hub<T>>(1);
    };

    template <class U>
    friend foundation::Disposable bind(const Signal<U>& signal, Property<U>& property);

    std::shared_ptr<State> state_;
};

} // namespace reactive
