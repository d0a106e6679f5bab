#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/reactive/Error.h"
#include "platform/reactive/Signal.h"
#include "platform/reactive/Subscriber.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace reactive::detail {

// The shared end of a hot signal: its subscribers, the events waiting to be delivered and the
// values replayed to a new subscriber. Sends made during a delivery are queued behind it.
template <class T> class Hub : public std::enable_shared_from_this<Hub<T>> {
public:
    // A new subscriber first gets up to replayLimit of the last delivered values.
    explicit Hub(std::size_t replayLimit = 0) : replayLimit_(replayLimit) {}

    // Sets the value a new subscriber gets before anything has been sent.
    void seed(const T& value) { replay_.assign(1, value); }

    void sendNext(const T& value) { send(Event{Kind::Next, value, {}}); }
    void sendCompleted() { send(Event{Kind::Completed, std::nullopt, {}}); }
    void sendError(const Error& error) { send(Event{Kind::Failed, std::nullopt, error}); }

    // Drops every subscriber without calling it again, even in the middle of a delivery.
    void close() {
        closed_ = true;
        queue_.clear();
        auto subscribers = std::move(subscribers_);
        subscribers_.clear();
    }

    // A signal that holds the hub weakly: once the hub is gone, subscribing gets nothing.
    Signal<T> signal() {
        return Signal<T>::create([weak = this->weak_from_this()](Subscriber<T>& s) {
            auto hub = weak.lock();
            return hub ? hub->add(s) : foundation::Disposable();
        });
    }

    // A signal that keeps the hub alive as long as the signal is held.
    Signal<T> retainingSignal() {
        return Signal<T>::create(
            [hub = this->shared_from_this()](Subscriber<T>& s) { return hub->add(s); });
    }

private:
    enum class Kind { Next, Completed, Failed };
    struct Event {
        Kind kind;
        std::optional<T> value;
        Error error;
    };
    struct Entry {
        std::uint64_t id;
        Subscriber<T> subscriber;
    };

    foundation::Disposable add(const Subscriber<T>& subscriber) {
        if (closed_) {
            return foundation::Disposable();
        }
        auto self = this->shared_from_this();
        const bool outermost = !delivering_;
        delivering_ = true;
        for (std::size_t i = 0; i < replay_.size() && !closed_; ++i) {
            subscriber.sendNext(replay_[i]);
        }
        const std::uint64_t id = nextId_++;
        if (!closed_ && !subscriber.isDisposed()) {
            if (end_) {
                deliver(subscriber, *end_);
            } else {
                subscribers_.push_back(Entry{id, subscriber});
            }
        }
        if (outermost) {
            drain();
        }
        return foundation::Disposable([weak = this->weak_from_this(), id] {
            if (auto hub = weak.lock()) {
                hub->remove(id);
            }
        });
    }

    void remove(std::uint64_t id) {
        std::erase_if(subscribers_, [id](const Entry& e) { return e.id == id; });
    }

    void send(Event event) {
        if (closed_ || ended_) {
            return;
        }
        ended_ = event.kind != Kind::Next;
        queue_.push_back(std::move(event));
        if (!delivering_) {
            delivering_ = true;
            drain();
        }
    }

    // Delivers queued events in order; each goes to the subscribers present when it starts.
    void drain() {
        auto self = this->shared_from_this();
        while (!queue_.empty() && !closed_) {
            Event event = std::move(queue_.front());
            queue_.pop_front();
            record(event);
            std::vector<Entry> targets = subscribers_;
            if (event.kind != Kind::Next) {
                subscribers_.clear();
            }
            for (const auto& target : targets) {
                if (closed_) {
                    break;
                }
                deliver(target.subscriber, event);
            }
        }
        delivering_ = false;
    }

    void record(const Event& event) {
        if (event.kind != Kind::Next) {
            end_ = event;
        } else if (replayLimit_ > 0) {
            replay_.push_back(*event.value);
            if (replay_.size() > replayLimit_) {
                replay_.erase(replay_.begin());
            }
        }
    }

    static void deliver(const Subscriber<T>& subscriber, const Event& event) {
        switch (event.kind) {
        case Kind::Next:
            subscriber.sendNext(*event.value);
            break;
        case Kind::Completed:
            subscriber.sendCompleted();
            break;
        case Kind::Failed:
            subscriber.sendError(event.error);
            break;
        }
    }

    std::size_t replayLimit_;
    std::vector<T> replay_;
    std::optional<Event> end_;
    std::vector<Entry> subscribers_;
    std::deque<Event> queue_;
    std::uint64_t nextId_ = 0;
    bool delivering_ = false;
    bool ended_ = false;
    bool closed_ = false;
};

} // namespace reactive::detail
