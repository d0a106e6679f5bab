// Arbitrary bytes as the defaults file a store opens. The store either loads the file exactly as
// JSON reads it or sets it aside whole and starts empty; what it writes back, the next store
// reads the same.
#include "platform/foundation/UserDefaults.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// A folder of its own for the whole run, emptied before each input.
struct Folder {
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qrv-defaults-fuzz-XXXXXX").string();
        check(mkdtemp(pattern.data()) != nullptr);
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }

    std::filesystem::path path;
};

const std::filesystem::path& folder() {
    static const Folder folder;
    return folder.path;
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file the store set the defaults aside as, if any.
std::optional<std::filesystem::path> setAside() {
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        if (entry.path().filename().string().starts_with("defaults.json.corrupt")) {
            return entry.path();
        }
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        std::filesystem::remove_all(entry.path());
    }
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder() / "defaults.json", std::ios::binary) << file;

    foundation::UserDefaults store(folder());
    const nlohmann::ordered_json values = store.dictionaryRepresentation();
    check(values.is_object());
    if (auto aside = setAside()) {
        check(values.empty() && contents(*aside) == file);
    } else {
        check(values == nlohmann::ordered_json::parse(file));
    }
    check(store.synchronize().ok());
    check(foundation::UserDefaults(folder()).dictionaryRepresentation() == values);
    return 0;
}
