#pragma once

#include "platform/reactive/Error.h"
#include "platform/reactive/Hub.h"
#include "platform/reactive/Signal.h"

#include <memory>

namespace reactive {

// A hot signal its owner sends into; every subscriber sees the same events. Delivery rules:
// - a subscriber disposed (or whose owner goes) during a send is not called after that, even for
//   the value being sent; one added during a send does not get the value being sent;
// - a send made during a send is queued: every subscriber gets the first value before the second;
// - after completion or error further sends are ignored, and a new subscriber gets the end at once;
// - destroying the subject ends delivery at once, even mid-send: no subscriber is called again,
//   and subscribing to its signal afterwards gets nothing.
template <class T> class Subject {
public:
    Subject() = default;
    ~Subject() { hub_->close(); }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void sendNext(const T& value) { hub_->sendNext(value); }
    void sendCompleted() { hub_->sendCompleted(); }
    void sendError(const Error& error) { hub_->sendError(error); }

    Signal<T> signal() const { return hub_->signal(); }

private:
    std::shared_ptr<detail::Hub<T>> hub_ = std::make_shared<detail::Hub<T>>();
};

} // namespace reactive
