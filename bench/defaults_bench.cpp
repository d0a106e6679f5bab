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

// Builds an object of `keys` pairs "keyN": "valueN" and prints it indented by 2. nlohmann::json
// keeps keys sorted as strings, so the text lists them in that order: for 12 keys, key0, key1,
// key10, key11, key2 and on to key9.
std::string settingsText(std::int64_t keys) {
    nlohmann::json values = nlohmann::json::object();
    for (std::int64_t i = 0; i < keys; ++i) {
        values["key" + std::to_string(i)] = "value" + std::to_string(i);
    }
    return values.dump(2);
}

void BM_OpenDefaults(benchmark::State& state) {
    // The process id in the folder name keeps concurrent runs from sharing a file.
    const auto folder =
        std::filesystem::temp_directory_path() / ("qrv-defaults-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Written once before timing; binary mode keeps the text byte for byte.
    std::ofstream(folder / "defaults.json", std::ios::binary) << settingsText(state.range(0));
    for (auto _ : state) {
        // Each iteration opens the store afresh on the same folder, and looking up key0 gives
        // DoNotOptimize a result to hold.
        foundation::UserDefaults defaults(folder);
        benchmark::DoNotOptimize(defaults.objectForKey("key0"));
    }
    std::filesystem::remove_all(folder);
    // Paired with Complexity(), this lets the library fit the time against the key count across
    // the three sizes.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenDefaults)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Runs the project's own reader on the same text held in memory, with no file and no store.
void BM_ReaderParse(benchmark::State& state) {
    const std::string text = settingsText(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(foundation::JsonReader::parse(text));
    }
}
BENCHMARK(BM_ReaderParse)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// A parse handler that keeps nothing.
struct Discard : nlohmann::json_sax<nlohmann::ordered_json> {
    // Every value callback returns true so the scan goes on to the end; only parse_error returns
    // false, which stops it.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

// The library's parser with a handler that keeps nothing: the floor any document builder sits on.
void BM_LibraryScanOnly(benchmark::State& state) {
    const std::string text = settingsText(state.range(0));
    for (auto _ : state) {
        Discard discard;
        // sax_parse reports whether the whole text was accepted. The handler is rebuilt each
        // iteration but holds no state.
        benchmark::DoNotOptimize(nlohmann::ordered_json::sax_parse(text, &discard));
    }
}
BENCHMARK(BM_LibraryScanOnly)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The library's parse into sorted objects: no order kept, no linear search.
void BM_LibrarySortedParse(benchmark::State& state) {
    const std::string text = settingsText(state.range(0));
    for (auto _ : state) {
        // Builds a full document; this benchmark is run only at the two larger sizes.
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
}
BENCHMARK(BM_LibrarySortedParse)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_LibraryOrderedParse(benchmark::State& state) {
    const std::string text = settingsText(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    }
    // The fit uses only the 2000 and 20000 sizes registered below.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LibraryOrderedParse)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
