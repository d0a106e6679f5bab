/*
 * Subscribes to each signal in turn and forwards all values to one downstream subscriber. A shared
 * count of still-running signals decides completion.
 */
#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/reactive/Error.h"
#include "platform/reactive/Signal.h"
#include "platform/reactive/Subscriber.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace reactive {

// Sends every value of every signal as it comes; completes when all have completed, and fails
// with the first error.
template <class T> Signal<T> merge(std::vector<Signal<T>> signals) {
    return Signal<T>::create([signals = std::move(signals)](Subscriber<T>& down) {
        // With no signals, no count could reach zero, so it completes at once.
        if (signals.empty()) {
            down.sendCompleted();
            return foundation::Disposable();
        }
        // With 3 signals, the third completion takes the count from 1 to 0 and completes
        // downstream.
        auto running = std::make_shared<std::size_t>(signals.size());
        auto subscriptions = std::make_shared<std::vector<foundation::Disposable>>();
        for (const auto& signal : signals) {
            // Stops subscribing once downstream has ended, for example after an earlier signal
            // failed while being subscribed.
            if (down.isDisposed()) {
                break;
            }
            subscriptions->push_back(
                signal.subscribe([down](const T& value) { down.sendNext(value); },
                                 [down, running] {
                                     if (--*running == 0) {
                                         down.sendCompleted();
                                     }
                                 },
                                 [down](const Error& error) { down.sendError(error); }));
        }
        // Disposing the merge disposes every upstream subscription made so far.
        return foundation::Disposable([subscriptions] {
            for (const auto& subscription : *subscriptions) {
                subscription.dispose();
            }
        });
    });
}

} // namespace reactive
