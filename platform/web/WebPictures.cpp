/*
 * Keeps the pictures a page draws, by address: each is fetched once on the main run loop, its
 * intrinsic size is read from the fetched bytes, and it is decoded by decoder_ at the size it is
 * drawn. Fetched bytes are kept within keptBudget_, and the decoded sizes wanted are kept within
 * budget_ by halving every wanted side alike as often as needed. imageFor, called when drawing,
 * returns what is decoded now and starts a decode or a refetch when the size it asks for changes;
 * arrived and decoded report through onLoaded and onDecoded. The picture table is guarded by
 * mutex_.
 */
#include "platform/web/WebPictures.h"

#include "platform/foundation/RunLoop.h"
#include "platform/images/ImageLoader.h"
#include "platform/ui/views/Canvas.h"
#include "platform/ui/views/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace web {

namespace {

// Tiles narrower or lower than this many pixels are drawn in blocks of copies at least this large,
// so that a small tile costs a draw a block rather than a draw a copy.
constexpr int kTileBlockPixels = 64;

// A side `halvings` times halved, at least a pixel.
int halved(int side, int halvings) {
    // Example: 1000 halved three times is 125; a side of 1 stays 1 however often it is halved.
    return std::max(1, side >> halvings);
}

std::size_t bytesOf(int width, int height) {
    // Four bytes a pixel, computed in size_t so that large sides do not overflow int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

} // namespace

// self_ holds a pointer to this in shared storage; posted tasks hold it weakly, so once this is
// destroyed they find nothing and start no load.
WebPictures::WebPictures(std::size_t budgetBytes, std::size_t keptBudgetBytes)
    : budget_(budgetBytes), keptBudget_(keptBudgetBytes),
      self_(std::make_shared<WebPictures*>(this)) {}

WebPictures::~WebPictures() = default;

void WebPictures::load(const std::string& url) {
    {
        std::lock_guard lock(mutex_);
        // Only the first load of an address fetches; later ones find the entry and return.
        if (!pictures_.try_emplace(url).second) {
            return;
        }
    }
    fetch(url);
}

void WebPictures::fetch(const std::string& url) {
    // fetch may be called with mutex_ held, from imageFor; posting means start runs later on the
    // main run loop, outside the lock.
    foundation::RunLoop::main().post([weak = std::weak_ptr(self_), url] {
        if (auto self = weak.lock()) {
            (*self)->start(url);
        }
    });
}

void WebPictures::start(const std::string& url) {
    images::ImageLoader::shared()
        .loadData(url,
                  [this, url](std::shared_ptr<const std::vector<std::uint8_t>> data) {
                      arrived(url, std::move(data));
                  })
        .disposedBy(loads_);
}

void WebPictures::arrived(const std::string& url, Data data) {
    // The size is read before taking the lock; null or unreadable data gives zero, leaving the
    // picture without a width, so imageFor never returns an image for it.
    const foundation::Size size = data ? ui::Image::pixelSizeOfData(*data) : foundation::Size{};
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        auto& picture = pictures_[url];
        picture.fetching = false;
        // fetching is cleared even on failure, so a later change of requested size in imageFor
        // fetches again.
        if (size.width <= 0 || size.height <= 0) {
            return;
        }
        // Only the first arrival sets the intrinsic size; later ones are refetches of bytes
        // dropped to fit keptBudget_.
        first = picture.width == 0;
        if (first) {
            picture.width = static_cast<int>(size.width);
            picture.height = static_cast<int>(size.height);
        } else if (picture.requestedWidth > 0 && picture.decoding == 0) {
            // Fetched again for the decode asked for meanwhile.
            startDecode(url, picture, data);
        }
        keep(picture, std::move(data));
    }
    // Only the first arrival changes the intrinsic size, so only it asks for a new layout, and
    // outside the lock.
    if (first && onLoaded) {
        onLoaded();
    }
}

// Makes room by dropping the bytes of other pictures already decoded at their requested size, in
// address order, until the new bytes fit; if they still do not fit, they are not kept and the
// picture is fetched again at its next size change.
void WebPictures::keep(Picture& picture, Data data) {
    auto decodedAsDrawn = [](const Picture& other) {
        return other.data && other.decoded && other.decoding == 0 &&
               other.decoded->pixels().width == other.requestedWidth &&
               other.decoded->pixels().height == other.requestedHeight;
    };
    for (auto it = pictures_.begin();
         it != pictures_.end() && keptBytes_ + data->size() > keptBudget_; ++it) {
        if (decodedAsDrawn(it->second)) {
            keptBytes_ -= it->second.data->size();
            it->second.data.reset();
        }
    }
    if (keptBytes_ + data->size() <= keptBudget_) {
        keptBytes_ += data->size();
        picture.data = std::move(data);
    }
}

std::size_t WebPictures::keptBytes() const {
    std::lock_guard lock(mutex_);
    return keptBytes_;
}

foundation::Size WebPictures::intrinsicSize(const std::string& url) const {
    std::lock_guard lock(mutex_);
    auto found = pictures_.find(url);
    if (found == pictures_.end()) {
        return {};
    }
    // Zero by zero for an address never loaded or whose bytes have not arrived.
    return {static_cast<double>(found->second.width), static_cast<double>(found->second.height)};
}

std::size_t WebPictures::decodedBytes() const {
    std::lock_guard lock(mutex_);
    std::size_t bytes = 0;
    for (const auto& [url, picture] : pictures_) {
        if (picture.decoded) {
            const auto& pixels = picture.decoded->pixels();
            // Counts decoded pixels at four bytes each, not fetched bytes.
            bytes += bytesOf(pixels.width, pixels.height);
        }
    }
    return bytes;
}

bool WebPictures::draw(ui::Canvas& canvas, const std::string& url, foundation::Rect rect) {
    // Null until a decode at some size has finished, so the caller learns nothing was drawn.
    auto image = imageFor(url, rect.size, canvas.pixelScale());
    if (image) {
        canvas.drawImage(image, rect, std::nullopt);
    }
    return image != nullptr;
}

bool WebPictures::drawTiles(ui::Canvas& canvas, const std::string& url, foundation::Rect tile,
                            bool repeatX, bool repeatY, foundation::Rect area,
                            foundation::Rect shown) {
    auto image = imageFor(url, tile.size, canvas.pixelScale());
    if (!image) {
        return false;
    }
    const foundation::Rect seen = area.intersection(shown);
    const auto& pixels = image->pixels();
    // Nothing seen still answers true, since the picture is ready.
    if (seen.isEmpty() || pixels.width <= 0 || pixels.height <= 0) {
        return true;
    }
    // Example: a picture 10 pixels wide, repeated across, gives across = (64 + 9) / 10 = 7, a
    // block 70 pixels wide; one 64 pixels or wider gives 1.
    const int across = repeatX ? (kTileBlockPixels + pixels.width - 1) / pixels.width : 1;
    const int down = repeatY ? (kTileBlockPixels + pixels.height - 1) / pixels.height : 1;
    if (across * down > 1) {
        image = blockOf(url, image, across, down);
    }
    const double width = tile.size.width * across, height = tile.size.height * down;
    // Tiles start from the picture's position, stepped back to the first one that is seen.
    double startX = tile.origin.x;
    double startY = tile.origin.y;
    if (repeatX) {
        // Example: a tile at x 100, 30 wide, seen from x 15: ceil(85 / 30) is 3, so startX is 10,
        // the last tile start at or before 15. Seen from x 150, ceil(-50 / 30) is -1 and startX is
        // 130.
        startX -= std::ceil((startX - seen.origin.x) / width) * width;
    }
    if (repeatY) {
        startY -= std::ceil((startY - seen.origin.y) / height) * height;
    }
    // Without repeat the end lies just past the start, so the loop draws once.
    const double endX = repeatX ? seen.maxX() : startX + 1;
    const double endY = repeatY ? seen.maxY() : startY + 1;
    for (double y = startY; y < endY; y += height) {
        for (double x = startX; x < endX; x += width) {
            canvas.drawImage(image, {x, y, width, height}, std::nullopt);
        }
    }
    return true;
}

std::shared_ptr<ui::Image> WebPictures::blockOf(const std::string& url,
                                                const std::shared_ptr<ui::Image>& image, int across,
                                                int down) {
    const auto& tile = image->pixels();
    std::lock_guard lock(mutex_);
    // The block is cached in the picture and reused while its size matches; a new decode resets
    // it.
    auto& block = pictures_[url].block;
    if (block && block->pixels().width == tile.width * across &&
        block->pixels().height == tile.height * down) {
        return block;
    }
    auto pixels = std::make_shared<ui::Image::Pixels>();
    pixels->width = tile.width * across;
    pixels->height = tile.height * down;
    pixels->argb.reserve(static_cast<std::size_t>(pixels->width) * pixels->height);
    // Each row repeats tile row (row % tile.height) across times, so rows cycle through the tile
    // down times.
    for (int row = 0; row < pixels->height; ++row) {
        const auto from =
            tile.argb.begin() + static_cast<std::ptrdiff_t>(row % tile.height) * tile.width;
        for (int copy = 0; copy < across; ++copy) {
            pixels->argb.insert(pixels->argb.end(), from, from + tile.width);
        }
    }
    block = std::make_shared<ui::Image>(std::move(pixels), 1);
    return block;
}

std::shared_ptr<ui::Image> WebPictures::imageFor(const std::string& url, foundation::Size size,
                                                 double scale) {
    std::lock_guard lock(mutex_);
    auto found = pictures_.find(url);
    if (found == pictures_.end() || found->second.width <= 0 || size.width <= 0 ||
        size.height <= 0) {
        return nullptr;
    }
    auto& picture = found->second;
    // Drawn at two sizes, a picture is decoded at the larger, not again at each draw.
    const int wantedWidth =
        std::max(picture.wantedWidth,
                 std::clamp(static_cast<int>(std::ceil(size.width * scale)), 1, picture.width));
    const int wantedHeight =
        std::max(picture.wantedHeight,
                 std::clamp(static_cast<int>(std::ceil(size.height * scale)), 1, picture.height));
    // A grown wanted size may push the total past budget_, so the halvings are worked out again.
    if (wantedWidth != picture.wantedWidth || wantedHeight != picture.wantedHeight) {
        picture.wantedWidth = wantedWidth;
        picture.wantedHeight = wantedHeight;
        fitBudget();
    }
    // Example: wanting 400 by 300 with halvings_ 1 decodes at 200 by 150.
    const int width = halved(wantedWidth, halvings_);
    const int height = halved(wantedHeight, halvings_);
    if (picture.requestedWidth != width || picture.requestedHeight != height) {
        // The decode for the old size is cancelled; decoded also ignores any result whose size no
        // longer matches.
        decoder_.cancel(picture.decoding);
        picture.decoding = 0;
        picture.requestedWidth = width;
        picture.requestedHeight = height;
        if (picture.data) {
            startDecode(url, picture, picture.data);
        } else if (!std::exchange(picture.fetching, true)) {
            fetch(url);
        }
    }
    return picture.decoded;
}

void WebPictures::startDecode(const std::string& url, Picture& picture, Data data) {
    const int width = picture.requestedWidth;
    const int height = picture.requestedHeight;
    // The decode task holds its own reference to the bytes, so dropping them from the table does
    // not end it.
    picture.decoding =
        decoder_.decode([data = std::move(data), width,
                         height] { return ui::Image::fromData(*data, width, height); },
                        [this, url, width, height](std::shared_ptr<ui::Image> image) {
                            decoded(url, width, height, std::move(image));
                        });
}

void WebPictures::decoded(const std::string& url, int width, int height,
                          std::shared_ptr<ui::Image> image) {
    {
        std::lock_guard lock(mutex_);
        auto& picture = pictures_[url];
        picture.decoding = 0;
        if (!image || picture.requestedWidth != width || picture.requestedHeight != height) {
            return;
        }
        picture.decoded = std::move(image);
        // A block built from the old pixels would be stale.
        picture.block.reset();
    }
    if (onDecoded) {
        onDecoded();
    }
}

// Finds the fewest halvings at which all wanted sizes together fit budget_. Example: 40 MB wanted
// against a 16 MB budget: one halving quarters it to about 10 MB, so halvings_ becomes 1.
void WebPictures::fitBudget() {
    auto wantedBytes = [this](int halvings) {
        std::size_t bytes = 0;
        for (const auto& [url, picture] : pictures_) {
            if (picture.wantedWidth > 0) {
                bytes += bytesOf(halved(picture.wantedWidth, halvings),
                                 halved(picture.wantedHeight, halvings));
            }
        }
        return bytes;
    };
    int halvings = 0;
    // After 30 halvings every int side is down to 1 pixel, so halving further saves nothing.
    while (halvings < 30 && wantedBytes(halvings) > budget_) {
        ++halvings;
    }
    // When the halvings grow, decoded images larger than their new size are freed at once;
    // imageFor decodes them smaller at their next draw.
    if (halvings > halvings_) {
        for (auto& [url, picture] : pictures_) {
            if (picture.decoded &&
                bytesOf(picture.decoded->pixels().width, picture.decoded->pixels().height) >
                    bytesOf(halved(picture.wantedWidth, halvings),
                            halved(picture.wantedHeight, halvings))) {
                picture.decoded.reset();
            }
        }
    }
    halvings_ = halvings;
}

} // namespace web
