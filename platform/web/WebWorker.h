#pragma once

#include "platform/foundation/WorkPool.h"

#include <cstddef>

namespace web {

// The pool web pages are parsed and laid out on, one page at a time, so that the main loop stays
// free while litehtml works (it cannot be sliced). A page left under way finishes on its own
// thread while the next takes another, up to kMaxThreads. Its stacks hold litehtml's recursion
// for pages nested as deep as PageSource lets through.
struct WebWorker {
    // The stack each job runs on.
    static constexpr std::size_t kStackBytes = 16u << 20;
    // Threads at most: the one taking jobs and those finishing jobs cancelled under way.
    static constexpr std::size_t kMaxThreads = 4;

    static foundation::WorkPool& shared();
};

} // namespace web
