// Runs every file of the seed corpus folders through the fuzz target once, in name order.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    // Exits with 2 when no folder is named or any argument is not a directory, before any input
    // runs.
    if (argc < 2 || !std::all_of(argv + 1, argv + argc, [](const char* folder) {
            return std::filesystem::is_directory(folder);
        })) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER...\n", argc > 0 ? argv[0] : "fuzz");
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        // Reads only the folder's top level, keeping regular files, so subfolders are skipped.
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    // Sorts whole paths, so files are grouped by folder path first, then ordered by file name.
    std::sort(inputs.begin(), inputs.end());
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        // The shown targets abort on a failed check, so reaching the summary means every input
        // passed.
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%zu passed, 0 failed\n", inputs.size());
    // An empty corpus returns 1 rather than passing with nothing run.
    return inputs.empty() ? 1 : 0;
}
