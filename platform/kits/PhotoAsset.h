#pragma once

#include <string>

namespace kits {

// One item of the photo library as the picker hands it back: what kind of media it is and which
// file it is, so that handing it to a picker again picks the same item.
struct PhotoAsset {
    enum class MediaType { Image, Video };

    MediaType mediaType = MediaType::Image;
    // The file's path.
    std::string identifier;

    bool operator==(const PhotoAsset&) const = default;
};

} // namespace kits
