// The main of the benchmarks that run the application in-process: its identity and the
// allocator's bounds set first, as the program does.
#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/FreedMemory.h"
#include "shell/AppConfig.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    foundation::AppIdentity::set(AppConfig::identity());
    foundation::FreedMemory::handBackPromptly();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
