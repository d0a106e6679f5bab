#pragma once

#include <cstdint>
#include <malloc.h>

namespace testsupport {

// The bytes the heap has handed out and not had back, over all threads.
inline std::int64_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

} // namespace testsupport
