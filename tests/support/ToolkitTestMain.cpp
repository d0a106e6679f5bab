// The main of the toolkit's test programs: the allocator's bounds the application sets, the
// tests, then the end the application has, its work off the main loop stopped before the exit
// handlers run.
#include "platform/foundation/FreedMemory.h"
#include "platform/foundation/WorkPool.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    foundation::FreedMemory::handBackPromptly();
    ::testing::InitGoogleMock(&argc, argv);
    const int code = RUN_ALL_TESTS();
    foundation::WorkPool::endAll(code);
    return code;
}
