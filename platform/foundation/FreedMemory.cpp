#include "platform/foundation/FreedMemory.h"

#include <malloc.h>

namespace foundation {

void FreedMemory::handBackPromptly() {
    // A fixed threshold also keeps the trim threshold at its default.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
}

} // namespace foundation
