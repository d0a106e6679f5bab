// Opening the user defaults with many keys, against the library's own ordered parse that the
// store used before (which inserts each key by a linear search).
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/UserDefaults.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string settingsText(std::int64_t keys) {
    nlohmann::json values = nlohmann::json::object();
    for (std::int64_t i = 0; i < keys; ++i) {
        values["key" + std::to_string(i)] = "value" + std::to_string(i);
    }
    return values.dump(2);
}

void BM_OpenDefaults(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("qrv-defaults-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "defaults.json", std::ios::binary) << settingsText(state.range(0));
    for (auto _ : state) {
        foundation::UserDefaults defaults(folder);
        benchmark::DoNotOptimize(defaults.objectForKey("key0"));
    }
    std::filesystem::remove_all(folder);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenDefaults)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ReaderParse(benchmark::State& state) {
    const std::string text = settingsText(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(foundation::JsonReader::parse(text));
    }
}
BENCHMARK(BM_ReaderParse)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The library's parse into sorted objects: no order kept, no linear search.
void BM_LibrarySortedParse(benchmark::State& state) {
    const std::string text = settingsText(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
}
BENCHMARK(BM_LibrarySortedParse)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_LibraryOrderedParse(benchmark::State& state) {
    const std::string text = settingsText(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LibraryOrderedParse)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
