/*
 * Follows an outer signal of signals and forwards values only from the inner signal it sent most
 * recently. Each inner subscription gets a generation number; callbacks from an older generation
 * are ignored. innerRunning and outerDone together decide completion, so downstream completes only
 * after both the outer and the latest inner have completed.
 */
#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/reactive/Error.h"
#include "platform/reactive/Signal.h"
#include "platform/reactive/Subscriber.h"

#include <memory>

namespace reactive {

// Sends the values of the latest inner signal only: a new inner signal ends the subscription to
// the one before. Completes when the outer signal and the latest inner one have completed; fails
// with the first error of either.
template <class T> Signal<T> switchToLatest(const Signal<Signal<T>>& signals) {
    return Signal<T>::create([signals](Subscriber<T>& down) {
        // Shared by the outer callbacks and every inner subscription's callbacks.
        struct State {
            foundation::Disposable inner;
            unsigned generation = 0;
            bool innerRunning = false;
            bool outerDone = false;
        };
        auto state = std::make_shared<State>();
        foundation::Disposable outer = signals.subscribe(
            [down, state](const Signal<T>& signal) {
                // Ends the previous inner before subscribing to the new one.
                state->inner.dispose();
                // The first inner gets generation 1 and the next gets 2, after which generation
                // 1's events are dropped.
                const unsigned generation = ++state->generation;
                // Set before subscribing, so an inner that completes during subscribe() clears it
                // again.
                state->innerRunning = true;
                auto current = [state, generation] { return state->generation == generation; };
                state->inner = signal.subscribe(
                    [down, current](const T& value) {
                        if (current()) {
                            down.sendNext(value);
                        }
                    },
                    [down, state, current] {
                        if (!current()) {
                            return;
                        }
                        state->innerRunning = false;
                        // The latest inner ended first, so it completes only if the outer is
                        // already done.
                        if (state->outerDone) {
                            down.sendCompleted();
                        }
                    },
                    [down, current](const Error& error) {
                        if (current()) {
                            down.sendError(error);
                        }
                    });
            },
            [down, state] {
                state->outerDone = true;
                // Completes now if no inner was ever sent or the latest one has already completed.
                if (!state->innerRunning) {
                    down.sendCompleted();
                }
            },
            [down](const Error& error) { down.sendError(error); });
        // Ends both the outer and the current inner subscription.
        return foundation::Disposable([outer, state] {
            outer.dispose();
            state->inner.dispose();
        });
    });
}

} // namespace reactive
