#pragma once

#include "platform/reactive/Error.h"
#include "platform/reactive/Sink.h"

#include <memory>
#include <utility>

namespace reactive {

// What a signal's producer sends into: values, then at most one completion or error. Copies
// refer to the same subscription; sends after the end or after disposal are ignored.
template <class T> class Subscriber {
public:
    explicit Subscriber(std::shared_ptr<detail::Sink<T>> sink) : sink_(std::move(sink)) {}

    void sendNext(const T& value) const {
        auto sink = sink_;
        sink->next(value);
    }
    void sendCompleted() const {
        auto sink = sink_;
        sink->completed();
    }
    void sendError(const Error& error) const {
        auto sink = sink_;
        sink->failed(error);
    }
    bool isDisposed() const { return sink_->isDisposed(); }

private:
    std::shared_ptr<detail::Sink<T>> sink_;
};

} // namespace reactive
