#pragma once

#include "platform/foundation/FileOps.h"
#include "platform/foundation/WriteResult.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The application's persistent settings: JSON values by key, kept in `defaults.json`.
//
// The file is read once when the store opens and written whole by synchronize(); a link to a
// file is followed and written through. A file that cannot be read (one longer than
// FileOps::kMaxFileBytes included) or is not a JSON object (nested at most JsonReader::kMaxDepth
// deep) is renamed `defaults.json.corrupt` (or `.corrupt.N`) and the store starts empty.
// Anything but a regular file is left alone: the store starts empty and refuses to write over
// it. Each case is said on stderr with the file and the reason. Thread-safe.
class UserDefaults {
public:
    static UserDefaults& standard();
    // Reopens standard() on `folder`, with the real file system; for tests.
    static void resetStandardForFolder(const std::filesystem::path& folder);
    // $<prefix>HOME, else $XDG_CONFIG_HOME/<program>, else $HOME/.config/<program>, with the
    // prefix and program name of the AppIdentity.
    static std::filesystem::path defaultFolder();

    explicit UserDefaults(std::filesystem::path folder,
                          std::shared_ptr<FileOps> ops = std::make_shared<FileOps>());

    std::optional<nlohmann::ordered_json> objectForKey(std::string_view key) const;
    // "" when absent or not a string.
    std::string stringForKey(std::string_view key) const;
    // The value of a boolean, a number other than 0, else false.
    bool boolForKey(std::string_view key) const;
    // Setting null removes the key.
    void setObject(std::string_view key, nlohmann::ordered_json value);
    void setString(std::string_view key, std::string value);
    void setBool(std::string_view key, bool value);
    void removeObjectForKey(std::string_view key);
    nlohmann::ordered_json dictionaryRepresentation() const;
    // Writes every value to disk (folder created 0700, file 0600); the old file stays whole
    // if any step fails, or if the values take more than FileOps::kMaxFileBytes.
    [[nodiscard]] WriteResult synchronize();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path filePath() const { return folder_ / "defaults.json"; }

private:
    void open(std::filesystem::path folder, std::shared_ptr<FileOps> ops);
    void load();

    mutable std::mutex mutex_;
    std::filesystem::path folder_;
    std::shared_ptr<FileOps> ops_;
    nlohmann::ordered_json values_;
    // Set when the file in place could not be used and is kept: the errno synchronize reports.
    int refusal_ = 0;
};

} // namespace foundation
