#pragma once

#include <string>

namespace foundation {

// The outcome of reading a whole file: its bytes, or why there are none.
struct ReadResult {
    enum class Status {
        Read,
        Missing,
        // Something other than a regular file (or a link to one) is there; `kind` says what.
        NotRegular,
        // Opening or reading failed with `error`.
        Failed,
    };

    Status status = Status::Missing;
    std::string text;
    int error = 0;
    const char* kind = "";
};

} // namespace foundation
