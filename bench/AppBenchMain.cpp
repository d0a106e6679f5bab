// The main of the benchmarks that run the application in-process: its identity set first, as
// the program does.
#include "platform/foundation/AppIdentity.h"
#include "shell/AppConfig.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    foundation::AppIdentity::set(AppConfig::identity());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
