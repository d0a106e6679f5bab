#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/images/ImageCache.h"
#include "platform/images/PictureDecoder.h"
#include "platform/net/HttpClient.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ui {
class Image;
class ImageView;
} // namespace ui

namespace images {

// Loads pictures from http and https addresses, through a memory cache, for a completion or into
// an image view.
//
// Used from the main thread. Loads of one address share one download, whose picture is decoded by
// the picture decoder, off the loop, at the scale its file name gives ("name@2x.png" 2,
// "name@3x.png" 3, else 1) and kept in the cache under the address. A load that is dropped never
// calls its completion; a download or decode nobody waits for any more stops.
//
// An image view has at most one load at a time: a later setImage on it, or cancelImageLoad, drops
// the earlier one. Views are held weakly: a view that is gone by the answer is skipped, its
// completion not called. With the progressive option, what has arrived is decoded at intervals
// while the picture comes, one part at a time, and shown as it is (the part of a picture a decoder
// makes of a cut-off file); the whole picture follows as usual. Partial pictures are not cached and
// not reported to the completion. A download already running without the option shows no partial
// pictures.
class ImageLoader {
public:
    enum Options : unsigned { OptionNone = 0, OptionProgressive = 1u << 0 };

    // The picture, or null when it could not be had.
    using Loaded = std::function<void(std::shared_ptr<ui::Image> image)>;
    // The picture's bytes as they came, or null when they could not be had.
    using DataLoaded = std::function<void(std::shared_ptr<const std::vector<std::uint8_t>> data)>;
    // The picture, or null when it could not be had; fromCache when it was set at once.
    using Completion = std::function<void(std::shared_ptr<ui::Image> image, bool fromCache)>;

    static constexpr std::size_t kDefaultMaxCacheBytes = 32 << 20;
    static constexpr double kTimeoutSeconds = 15;
    // A longer picture fails without being read to the end.
    static constexpr std::size_t kMaxPictureBytes = 20 << 20;

    // The application's loader.
    static ImageLoader& shared();

    ImageLoader();
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Hands the picture at `url` to the completion once it is loaded; a cached picture at once. An
    // address that is not http or https is not loaded: the completion gets null at once. A failed
    // load (no answer, an HTTP error, a file over kMaxPictureBytes, bytes that are not a picture)
    // reports null on the loop. Disposing the handle, before this loader goes, drops the load.
    foundation::Disposable load(const std::string& url, Loaded completion);

    // Hands the undecoded bytes of the picture at `url` to the completion, for a caller that
    // decodes them at the size it draws them; a download of the address under way is shared, and
    // nothing is cached. An address that is not http or https gives null at once, a failed load
    // null on the loop; disposing the handle drops the load.
    foundation::Disposable loadData(const std::string& url, DataLoaded completion);

    // Shows the placeholder, then the picture at `url` once it is loaded. A cached picture is
    // shown and reported at once instead. An address that is not loaded leaves the placeholder
    // and the completion gets null at once; a failed load leaves the placeholder and reports null
    // on the loop. A null view does nothing.
    void setImage(std::shared_ptr<ui::ImageView> view, const std::string& url,
                  std::shared_ptr<ui::Image> placeholder = nullptr, Completion completion = {});
    void setImage(std::shared_ptr<ui::ImageView> view, const std::string& url,
                  std::shared_ptr<ui::Image> placeholder, unsigned options,
                  Completion completion = {});
    // Drops the view's pending load, if any; the view keeps what it shows.
    void cancelImageLoad(const std::shared_ptr<ui::ImageView>& view);

    ImageCache& cache() { return cache_; }

private:
    using Partial = std::function<void(const std::shared_ptr<ui::Image>& partial)>;
    struct Waiter {
        std::uint64_t ticket;
        Loaded completion;
        Partial partial; // set for progressive loads
        DataLoaded data; // set, instead of the completion, for loads of the bytes
    };
    struct Download {
        net::HttpClient::RequestId id;
        double scale;
        std::vector<Waiter> waiters;
        // The decode of the part that came while the picture comes, then of the whole picture.
        PictureDecoder::Ticket decoding = 0;
    };
    using ViewKey = std::weak_ptr<ui::ImageView>;

    // The answer known without a download: the cached picture, or null for an address that is not
    // loaded; nothing when the picture must be downloaded.
    std::optional<std::shared_ptr<ui::Image>> answerAtOnce(const std::string& url);
    // Joins the address's download, starting one, and hands back the handle that leaves it.
    foundation::Disposable start(const std::string& url, Waiter waiter);
    // Drops the ticket's waiter; a download or decode nobody waits for is cancelled.
    void leave(const std::string& url, std::uint64_t ticket);
    // Decodes the part of the picture that came, unless a part is being decoded.
    void decodePart(const std::string& url, const std::vector<std::uint8_t>& soFar);
    // Hands what a part of the picture decoded to, if anything, to the progressive waiters.
    void showPartial(const std::string& url, const std::shared_ptr<ui::Image>& partial);
    // Decodes the picture that came, if a waiter wants it decoded, then finishes; null for a
    // failed download.
    void arrived(const std::string& url, const std::vector<std::uint8_t>* body);
    // Caches the picture, if any, and hands it or its bytes to the waiters still waiting.
    void finish(const std::string& url, std::shared_ptr<ui::Image> image,
                std::shared_ptr<const std::vector<std::uint8_t>> bytes);

    ImageCache cache_{kDefaultMaxCacheBytes};
    std::map<ViewKey, foundation::Disposable, std::owner_less<ViewKey>> viewLoads_;
    std::unordered_map<std::string, Download> downloads_;
    std::unordered_set<std::uint64_t> waiting_;
    std::uint64_t lastTicket_ = 0;
    // Its completions point at this loader and are cancelled with the decoder.
    PictureDecoder decoder_;
    // Last, so it goes first: its callbacks point at this loader and die with the client.
    net::HttpClient client_{kTimeoutSeconds};
};

} // namespace images
