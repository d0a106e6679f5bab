#pragma once

#include "platform/kits/PhotoAsset.h"

#include <filesystem>
#include <vector>

namespace kits {

// The user's photo library: the pictures of one folder.
//
// The folder is the one set, else the user's pictures folder as `xdg-user-dir PICTURES` names
// it. Pictures are the folder's files (not those of its sub-folders) named as JPEG, PNG, WebP,
// GIF or BMP files; whether they really are pictures shows only when they are decoded.
class PhotoLibrary {
public:
    static PhotoLibrary& shared();

    std::filesystem::path folder() const;
    // An empty path goes back to the user's pictures folder.
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

    // XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config without the variable),
    // "$HOME/..." or an absolute path; else ~/Pictures.
    static std::filesystem::path userPicturesFolder();
    // The folder's pictures, newest first (by modification time, then by name); none for a folder
    // that is missing or cannot be read.
    std::vector<PhotoAsset> fetchAssets() const;

    void resetForTesting() { folder_.clear(); }

private:
    PhotoLibrary() = default;

    std::filesystem::path folder_;
};

} // namespace kits
