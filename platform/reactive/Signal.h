#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/reactive/Error.h"
#include "platform/reactive/Sink.h"
#include "platform/reactive/Subscriber.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace reactive {

// A stream of values ending with at most one completion or error. A signal made by create() runs
// its producer once per subscription; Subject and Property make signals shared by all subscribers.
// A subscription lasts until it ends, is disposed, or its owner goes; dropping the returned
// Disposable does not end it.
template <class T> class Signal {
public:
    using Next = std::function<void(const T&)>;
    using Completed = std::function<void()>;
    using Failed = std::function<void(const Error&)>;
    using Producer = std::function<foundation::Disposable(Subscriber<T>&)>;

    // Never sends anything.
    Signal() = default;

    // The producer sends into the subscriber (now or later) and returns what ends its work.
    static Signal create(Producer producer) {
        Signal signal;
        signal.producer_ = std::make_shared<const Producer>(std::move(producer));
        return signal;
    }
    static Signal just(T value) {
        return create([value = std::move(value)](Subscriber<T>& s) {
            s.sendNext(value);
            s.sendCompleted();
            return foundation::Disposable();
        });
    }
    static Signal empty() {
        return create([](Subscriber<T>& s) {
            s.sendCompleted();
            return foundation::Disposable();
        });
    }
    static Signal never() { return Signal(); }
    static Signal error(Error error) {
        return create([error = std::move(error)](Subscriber<T>& s) {
            s.sendError(error);
            return foundation::Disposable();
        });
    }

    foundation::Disposable subscribe(Next next, Completed completed = {},
                                     Failed failed = {}) const {
        return run(std::make_shared<detail::Sink<T>>(std::move(next), std::move(completed),
                                                     std::move(failed)));
    }
    // Ends when the owner goes: once the owner has expired the subscriber is never called again
    // and is dropped at the next event that reaches it.
    foundation::Disposable subscribe(std::weak_ptr<const void> owner, Next next,
                                     Completed completed = {}, Failed failed = {}) const {
        if (owner.expired()) {
            return foundation::Disposable();
        }
        return run(std::make_shared<detail::Sink<T>>(std::move(owner), std::move(next),
                                                     std::move(completed), std::move(failed)));
    }

    template <class F> auto map(F transform) const {
        using U = std::decay_t<std::invoke_result_t<const F&, const T&>>;
        return Signal<U>::create([source = *this, transform](Subscriber<U>& down) {
            return source.forward(
                down, [down, transform](const T& value) { down.sendNext(transform(value)); });
        });
    }

    Signal filter(std::function<bool(const T&)> predicate) const {
        return create([source = *this, predicate](Subscriber<T>& down) {
            return source.forward(down, [down, predicate](const T& value) {
                if (predicate(value)) {
                    down.sendNext(value);
                }
            });
        });
    }

    // Drops a value equal to the one sent before it.
    Signal distinctUntilChanged() const {
        return create([source = *this](Subscriber<T>& down) {
            auto last = std::make_shared<std::optional<T>>();
            return source.forward(down, [down, last](const T& value) {
                if (*last && **last == value) {
                    return;
                }
                *last = value;
                down.sendNext(value);
            });
        });
    }

    Signal skip(std::size_t count) const {
        return create([source = *this, count](Subscriber<T>& down) {
            auto skipped = std::make_shared<std::size_t>(0);
            return source.forward(down, [down, count, skipped](const T& value) {
                if (*skipped < count) {
                    ++*skipped;
                    return;
                }
                down.sendNext(value);
            });
        });
    }

    // Sends the first count values, then completes and ends the subscription upstream.
    Signal take(std::size_t count) const {
        return create([source = *this, count](Subscriber<T>& down) {
            if (count == 0) {
                down.sendCompleted();
                return foundation::Disposable();
            }
            auto taken = std::make_shared<std::size_t>(0);
            return source.forward(down, [down, count, taken](const T& value) {
                if (*taken == count) {
                    return;
                }
                ++*taken;
                down.sendNext(value);
                if (*taken == count) {
                    down.sendCompleted();
                }
            });
        });
    }

private:
    template <class U> friend class Signal;

    foundation::Disposable run(std::shared_ptr<detail::Sink<T>> sink) const {
        foundation::Disposable handle([weak = std::weak_ptr<detail::Sink<T>>(sink)] {
            if (auto s = weak.lock()) {
                s->dispose();
            }
        });
        if (auto producer = producer_) {
            Subscriber<T> subscriber(sink);
            sink->setUpstream((*producer)(subscriber));
        }
        return handle;
    }

    // Subscribes with the given value handler, passing the end on to down.
    template <class U> foundation::Disposable forward(const Subscriber<U>& down, Next next) const {
        return subscribe(
            std::move(next), [down] { down.sendCompleted(); },
            [down](const Error& error) { down.sendError(error); });
    }

    std::shared_ptr<const Producer> producer_;
};

} // namespace reactive
