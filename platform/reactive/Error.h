#pragma once

#include <string>

namespace reactive {

// The error a signal ends with.
struct Error {
    int code = 0;
    std::string message;
    friend bool operator==(const Error&, const Error&) = default;
};

} // namespace reactive
