/*
 * Lists the picture files of one folder as image assets. The folder is the one set, or else it
 * comes from reading the user-dirs file line by line through picturesDirOf, with ~/Pictures as the
 * fallback. fetchAssets scans only that folder's own entries, keeps regular files with a picture
 * extension, and sorts them newest first.
 */
#include "platform/kits/PhotoLibrary.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace kits {

namespace {

namespace fs = std::filesystem;

fs::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable gives an empty path, which for XDG_CONFIG_HOME fails the absolute check
    // below.
    return value ? fs::path(value) : fs::path();
}

// The value of a line `XDG_PICTURES_DIR="..."`, as a folder; nothing for another line or a
// relative path.
std::optional<fs::path> picturesDirOf(std::string_view line, const fs::path& home) {
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    // On an all-blank line find gives npos, clamped to the size, so the line becomes empty.
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
    if (!line.starts_with(key)) {
        return std::nullopt;
    }
    std::string_view value = line.substr(key.size());
    // Trailing blanks and a carriage return are cut; for an all-blank value npos + 1 wraps to 0,
    // so the whole value goes.
    value.remove_suffix(value.size() - std::min(value.size(), value.find_last_not_of(" \t\r") + 1));
    // One pair of surrounding quotes is removed: "$HOME/Photos" in quotes becomes $HOME/Photos.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    constexpr std::string_view homeVariable = "$HOME";
    if (value.starts_with(homeVariable)) {
        std::string_view rest = value.substr(homeVariable.size());
        if (rest.empty()) {
            return home;
        }
        // relative_path drops the leading slash, since appending an absolute path would replace
        // home: $HOME/Photos gives home/Photos, and $HOMEX is refused.
        return rest.front() == '/' ? std::optional(home / fs::path(rest).relative_path())
                                   : std::nullopt;
    }
    if (value.starts_with('/')) {
        return fs::path(value);
    }
    return std::nullopt;
}

bool isPictureName(const fs::path& path) {
    static constexpr std::array<std::string_view, 6> extensions = {".jpg",  ".jpeg", ".png",
                                                                   ".webp", ".gif",  ".bmp"};
    std::string extension = path.extension().string();
    // Lower-cased first, so IMG.JPG matches ".jpg".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

} // namespace

PhotoLibrary& PhotoLibrary::shared() {
    static PhotoLibrary library;
    return library;
}

fs::path PhotoLibrary::folder() const {
    return folder_.empty() ? userPicturesFolder() : folder_;
}

fs::path PhotoLibrary::userPicturesFolder() {
    const fs::path home = environmentPath("HOME");
    fs::path config = environmentPath("XDG_CONFIG_HOME");
    if (!config.is_absolute()) {
        config = home / ".config";
    }
    std::optional<fs::path> pictures;
    std::ifstream file(config / "user-dirs.dirs");
    // The file is read as a shell would: the last assignment counts.
    for (std::string line; std::getline(file, line);) {
        if (auto dir = picturesDirOf(line, home)) {
            pictures = std::move(dir);
        }
    }
    return pictures ? *pictures : home / "Pictures";
}

std::vector<PhotoAsset> PhotoLibrary::fetchAssets() const {
    struct Found {
        fs::file_time_type modified;
        std::string path;
    };
    std::vector<Found> found;
    std::error_code error;
    // Errors end the scan quietly: a missing folder gives no assets, and a failure part-way keeps
    // what was found.
    for (fs::directory_iterator it(folder(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code statError;
        // The extension is checked before the stat call; a file whose stat fails is skipped rather
        // than ending the scan.
        if (!isPictureName(it->path()) || !it->is_regular_file(statError)) {
            continue;
        }
        auto modified = it->last_write_time(statError);
        if (!statError) {
            found.push_back({modified, it->path().string()});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Equal times fall back to path order, so the listing does not change between reads.
        return a.modified != b.modified ? a.modified > b.modified : a.path < b.path;
    });
    std::vector<PhotoAsset> assets;
    assets.reserve(found.size());
    for (auto& file : found) {
        assets.push_back({PhotoAsset::MediaType::Image, std::move(file.path)});
    }
    return assets;
}

} // namespace kits
