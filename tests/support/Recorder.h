#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/reactive/Error.h"
#include "platform/reactive/Signal.h"

#include <vector>

namespace reactive {

// Subscribes to a signal and keeps every event it gets.
template <class T> struct Recorder {
    std::vector<T> values;
    int completions = 0;
    std::vector<Error> errors;

    foundation::Disposable subscribe(const Signal<T>& signal) {
        return signal.subscribe([this](const T& v) { values.push_back(v); },
                                [this] { ++completions; },
                                [this](const Error& e) { errors.push_back(e); });
    }
};

} // namespace reactive
