/*
 * Serves pictures from the cache when it can; otherwise it joins or starts one shared download per
 * address. Each load becomes a waiter with a ticket, and the handle from start calls leave, which
 * drops the waiter and cancels the download and its decode once none remain. Client progress goes
 * through decodePart and showPartial to progressive waiters. arrived decodes the finished body,
 * and finish caches the picture and calls each waiter whose ticket is still in waiting_. setImage
 * keeps one such handle per view in viewLoads_.
 */
#include "platform/images/ImageLoader.h"

#include "platform/net/Url.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/ImageView.h"

#include <algorithm>
#include <utility>

namespace images {

namespace {

// 2 or 3 for a file name ending in "@2x" or "@3x" before its extension, else 1.
double scaleOfPath(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    if (name.ends_with("@2x")) {
        return 2;
    }
    if (name.ends_with("@3x")) {
        return 3;
    }
    return 1;
}

} // namespace

ImageLoader& ImageLoader::shared() {
    static ImageLoader loader;
    return loader;
}

ImageLoader::ImageLoader() {
    client_.setMaxAnswerBytes(kMaxPictureBytes);
}

ImageLoader::~ImageLoader() = default;

// A non-web address answers null at once, so load and setImage report it without a download; a
// cache hit also marks the picture most recently used.
std::optional<std::shared_ptr<ui::Image>> ImageLoader::answerAtOnce(const std::string& url) {
    const auto address = net::Url::parse(url);
    if (!address || !address->isWeb()) {
        return nullptr;
    }
    if (auto cached = cache_.imageForKey(url)) {
        return cached;
    }
    return std::nullopt;
}

foundation::Disposable ImageLoader::load(const std::string& url, Loaded completion) {
    if (auto ready = answerAtOnce(url)) {
        completion(std::move(*ready));
        return {};
    }
    // This waiter has only a completion, so arrived will decode the body for it.
    return start(url, {0, std::move(completion), {}, {}});
}

foundation::Disposable ImageLoader::loadData(const std::string& url, DataLoaded completion) {
    const auto address = net::Url::parse(url);
    if (!address || !address->isWeb()) {
        completion(nullptr);
        return {};
    }
    // The cache is not asked, since it holds decoded pictures and not bytes.
    return start(url, {0, {}, {}, std::move(completion)});
}

void ImageLoader::setImage(std::shared_ptr<ui::ImageView> view, const std::string& url,
                           std::shared_ptr<ui::Image> placeholder, Completion completion) {
    setImage(std::move(view), url, std::move(placeholder), OptionNone, std::move(completion));
}

void ImageLoader::setImage(std::shared_ptr<ui::ImageView> view, const std::string& url,
                           std::shared_ptr<ui::Image> placeholder, unsigned options,
                           Completion completion) {
    if (!view) {
        return;
    }
    // The earlier load is taken out of the map now but disposed only after the new one has
    // started, so its waiter still holds a shared download of the same address open.
    auto previous = viewLoads_.extract(view);
    if (auto ready = answerAtOnce(url)) {
        if (previous) {
            previous.mapped().dispose();
        }
        const auto& cached = *ready;
        // A null answer, for an address that is not loaded, keeps the placeholder.
        view->setImage(cached ? cached : placeholder);
        if (completion) {
            // fromCache is true only when a cached picture was found; a null answer reports false.
            completion(cached, cached != nullptr);
        }
        return;
    }
    view->setImage(std::move(placeholder));
    ViewKey weak = view;
    Partial partial;
    if (options & OptionProgressive) {
        partial = [weak](const std::shared_ptr<ui::Image>& image) {
            if (auto target = weak.lock()) {
                target->setImage(image);
            }
        };
    }
    // Started before the earlier load is dropped, so asking again for the same address keeps its
    // download going.
    Loaded loaded = [this, weak,
                     completion = std::move(completion)](std::shared_ptr<ui::Image> image) {
        // owner_less compares control blocks, so this erase still finds the entry after the view
        // is gone.
        viewLoads_.erase(weak);
        auto target = weak.lock();
        if (!target) {
            return;
        }
        // A failed load leaves the placeholder shown and still reports null to the completion.
        if (image) {
            target->setImage(image);
        }
        if (completion) {
            completion(std::move(image), false);
        }
    };
    // The new load joins before the previous one leaves, so a download both share never reaches
    // zero waiters in between.
    viewLoads_[view] = start(url, {0, std::move(loaded), std::move(partial), {}});
    if (previous) {
        previous.mapped().dispose();
    }
}

void ImageLoader::cancelImageLoad(const std::shared_ptr<ui::ImageView>& view) {
    if (auto load = viewLoads_.extract(view)) {
        load.mapped().dispose();
    }
}

foundation::Disposable ImageLoader::start(const std::string& url, Waiter waiter) {
    // Tickets only grow, so each names one waiter. The handle names the address and ticket, not
    // the waiter, so it stays valid while the waiters vector moves its elements.
    const std::uint64_t ticket = ++lastTicket_;
    waiting_.insert(ticket);
    foundation::Disposable handle([this, url, ticket] { leave(url, ticket); });
    waiter.ticket = ticket;
    // Joining leaves the running request as it is, so a progressive waiter that joins a download
    // started without progress gets no partial pictures.
    if (auto found = downloads_.find(url); found != downloads_.end()) {
        found->second.waiters.push_back(std::move(waiter));
        return handle;
    }
    // Every caller has already parsed this address as a web one, so the parse is used unchecked.
    const double scale = scaleOfPath(net::Url::parse(url)->path());
    // The client dies with this loader and calls nothing after, so it may hold `this`.
    net::HttpClient::DataProgress progress;
    if (waiter.partial) {
        progress = [this, url](const std::vector<std::uint8_t>& soFar) { decodePart(url, soFar); };
    }
    const auto id = client_.getData(
        url, [this, url](const std::vector<std::uint8_t>& body) { arrived(url, &body); },
        [this, url](const net::HttpError&) { arrived(url, nullptr); }, std::move(progress));
    // The scale is kept for both the part decodes and the final decode.
    downloads_[url] = {id, scale, {std::move(waiter)}};
    return handle;
}

void ImageLoader::leave(const std::string& url, std::uint64_t ticket) {
    // The ticket leaves waiting_ first. finish has already extracted the download, so a load
    // disposed during another waiter's completion is found and skipped only through waiting_.
    waiting_.erase(ticket);
    auto found = downloads_.find(url);
    if (found == downloads_.end()) {
        return;
    }
    auto& waiters = found->second.waiters;
    std::erase_if(waiters, [&](const Waiter& waiter) { return waiter.ticket == ticket; });
    // When the last waiter leaves, both the request and any part or full decode stop, so no
    // callback reaches this download again.
    if (waiters.empty()) {
        client_.cancel(found->second.id);
        decoder_.cancel(found->second.decoding);
        downloads_.erase(found);
    }
}

void ImageLoader::decodePart(const std::string& url, const std::vector<std::uint8_t>& soFar) {
    auto download = downloads_.find(url);
    // At most one part decode runs at a time. Progress that comes while one runs is skipped, and
    // the next progress after it ends starts another.
    if (download == downloads_.end() || download->second.decoding != 0) {
        return;
    }
    // The bytes are copied into shared ownership because the decode runs on another thread after
    // this call returns.
    auto part = std::make_shared<const std::vector<std::uint8_t>>(soFar);
    // Cancelled when the download ends, so the download is there when the part comes.
    download->second.decoding = decoder_.decode(
        [part, scale = download->second.scale] { return ui::Image::fromData(*part, scale); },
        [this, url](std::shared_ptr<ui::Image> partial) { showPartial(url, partial); });
}

void ImageLoader::showPartial(const std::string& url, const std::shared_ptr<ui::Image>& partial) {
    auto download = downloads_.find(url);
    if (download == downloads_.end()) {
        return;
    }
    // Cleared even for a null part, so the next progress can start another decode.
    download->second.decoding = 0;
    if (!partial) {
        return;
    }
    for (const auto& waiter : download->second.waiters) {
        if (waiter.partial) {
            waiter.partial(partial);
        }
    }
}

void ImageLoader::arrived(const std::string& url, const std::vector<std::uint8_t>* body) {
    auto found = downloads_.find(url);
    if (found == downloads_.end()) {
        return;
    }
    Download& download = found->second;
    // A part decode still running is cancelled so that its partial picture never follows the whole
    // one.
    decoder_.cancel(download.decoding);
    download.decoding = 0;
    auto bytes = body ? std::make_shared<const std::vector<std::uint8_t>>(*body) : nullptr;
    const auto& waiters = download.waiters;
    // With no bytes, or with only byte waiters, finishing needs no decode. A loadData and a load
    // of one address do decode: the first gets the bytes and the second the picture.
    if (!bytes ||
        std::all_of(waiters.begin(), waiters.end(), [](const Waiter& w) { return w.data; })) {
        finish(url, nullptr, std::move(bytes));
        return;
    }
    // Cancelled when nobody waits any more, so the download is there when the picture comes.
    download.decoding = decoder_.decode(
        [bytes, scale = download.scale] { return ui::Image::fromData(*bytes, scale); },
        [this, url, bytes](std::shared_ptr<ui::Image> image) {
            finish(url, std::move(image), bytes);
        });
}

void ImageLoader::finish(const std::string& url, std::shared_ptr<ui::Image> image,
                         std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    // Extracting first means a completion that loads the same address starts a fresh download, and
    // a leave called from a completion finds nothing here.
    auto download = downloads_.extract(url);
    if (download.empty()) {
        return;
    }
    if (image) {
        // Only a decoded picture is cached; a failure or a bytes-only download stores nothing.
        cache_.store(url, image);
    }
    // A completion may start or drop other loads, so each waiter is checked as its turn comes.
    for (auto& waiter : download.mapped().waiters) {
        // A waiter whose ticket is gone was disposed, possibly by an earlier completion in this
        // loop, and is skipped.
        if (waiting_.erase(waiter.ticket) == 0) {
            continue;
        }
        if (waiter.data) {
            waiter.data(bytes);
        } else {
            waiter.completion(image);
        }
    }
}

} // namespace images
