#pragma once

#include "platform/net/HttpClient.h"
#include "platform/net/ImageCache.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ui {
class Image;
class ImageView;
} // namespace ui

namespace net {

// Loads pictures from http and https addresses into image views, through a memory cache.
//
// Used from the main thread. A view has at most one load at a time: a later setImage on it, or
// cancelImageLoad, drops the earlier one, whose completion is then never called. Views are held
// weakly: a view that is gone by the answer is skipped, its completion not called. Requests for
// one address share one download, whose picture is decoded at the scale its file name gives
// ("name@2x.png" 2, "name@3x.png" 3, else 1) and kept in the cache under the address.
//
// With the progressive option, what has arrived is decoded at intervals while the picture comes
// and shown as it is (the part of a picture a decoder makes of a cut-off file); the whole picture
// follows as usual. Partial pictures are not cached and not reported to the completion. A
// download already running without the option shows no partial pictures.
class ImageLoader {
public:
    enum Options : unsigned { OptionNone = 0, OptionProgressive = 1u << 0 };

    // The picture, or null when it could not be had; fromCache when it was set at once.
    using Completion = std::function<void(std::shared_ptr<ui::Image> image, bool fromCache)>;

    static constexpr std::size_t kDefaultCacheLimit = 32 << 20;
    static constexpr double kTimeoutSeconds = 15;
    // A longer picture fails without being read to the end.
    static constexpr std::size_t kMaxPictureBytes = 20 << 20;

    // The application's loader.
    static ImageLoader& shared();

    ImageLoader();
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Shows the placeholder, then the picture at `url` once it is loaded. A cached picture is
    // shown and reported at once instead. An address that is not http or https is not loaded:
    // the view shows the placeholder and the completion gets null at once. A failed load (no
    // answer, an HTTP error, a file over kMaxPictureBytes, bytes that are not a picture) leaves the
    // placeholder and reports null on the loop. A null view does nothing.
    void setImage(std::shared_ptr<ui::ImageView> view, const std::string& url,
                  std::shared_ptr<ui::Image> placeholder = nullptr, Completion completion = {});
    void setImage(std::shared_ptr<ui::ImageView> view, const std::string& url,
                  std::shared_ptr<ui::Image> placeholder, unsigned options,
                  Completion completion = {});
    // Drops the view's pending load, if any; the view keeps what it shows.
    void cancelImageLoad(const std::shared_ptr<ui::ImageView>& view);

    ImageCache& cache() { return cache_; }

private:
    // A view's load: the address it waits for and the ticket of its request.
    struct Request {
        std::string url;
        std::uint64_t ticket;
    };
    struct Waiter {
        std::uint64_t ticket;
        std::weak_ptr<ui::ImageView> view;
        Completion completion;
        bool progressive = false;
    };
    struct Download {
        HttpClient::RequestId id;
        std::vector<Waiter> waiters;
    };
    using ViewKey = std::weak_ptr<ui::ImageView>;

    // Adds the waiter to the address's download, starting one for a picture at this scale.
    void join(const std::string& url, double scale, Waiter waiter);
    // Drops the request's waiter; a download nobody waits for is cancelled.
    void leave(const Request& request);
    // Caches the picture, if any, and hands it to the waiters whose views still want it.
    void finish(const std::string& url, std::shared_ptr<ui::Image> image);
    // Shows what a part of the picture decodes to in the views of progressive waiters.
    void showPartial(const std::string& url, const std::shared_ptr<ui::Image>& partial);
    bool isCurrent(const Waiter& waiter) const;

    ImageCache cache_{kDefaultCacheLimit};
    std::map<ViewKey, Request, std::owner_less<ViewKey>> requests_;
    std::unordered_map<std::string, Download> downloads_;
    std::uint64_t lastTicket_ = 0;
    // Last, so it goes first: its callbacks point at this loader and die with the client.
    HttpClient client_{kTimeoutSeconds};
};

} // namespace net
