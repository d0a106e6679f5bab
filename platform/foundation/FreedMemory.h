#pragma once

#include <cstddef>

namespace foundation {

// How the allocator hands freed memory back to the system: set once, as a program starts.
struct FreedMemory {
    // Blocks this big or bigger are mapped on their own, and unmapped when freed.
    static constexpr std::size_t kOwnMappingBytes = 1u << 20;

    // Fixes the allocator's bounds. Left to itself, glibc raises them as big blocks are freed,
    // and the arena of a thread that laid out a long page then keeps tens of megabytes of it.
    static void handBackPromptly();
};

} // namespace foundation
