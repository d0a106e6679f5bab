#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/reactive/Property.h"
#include "platform/reactive/Signal.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace reactive {

// Keeps the property set to the signal's latest value until the signal ends, the binding is
// disposed or the property is destroyed.
template <class T> foundation::Disposable bind(const Signal<T>& signal, Property<T>& property) {
    std::weak_ptr<typename Property<T>::State> weak = property.state_;
    return signal.subscribe(weak, [weak](const T& value) {
        if (auto state = weak.lock()) {
            state->set(value);
        }
    });
}

// Calls the setter with every value of the signal until the signal ends, the binding is disposed
// or the owner goes.
template <class T>
foundation::Disposable bindTo(const Signal<T>& signal,
                              std::type_identity_t<std::function<void(const T&)>> setter,
                              std::weak_ptr<const void> owner) {
    return signal.subscribe(std::move(owner), std::move(setter));
}

} // namespace reactive
