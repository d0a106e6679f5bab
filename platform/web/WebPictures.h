#pragma once

#include "platform/foundation/Disposables.h"
#include "platform/foundation/Geometry.h"
#include "platform/images/PictureDecoder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ui {
class Canvas;
class Image;
} // namespace ui

namespace web {

// The pictures of one page: fetched through the image loader, laid out at the size their headers
// give, and decoded off the main loop at the size they are drawn, the decoded pixels of the page
// kept within a budget (past it every picture is decoded smaller, by halves). Until its decode
// answers, a picture draws what was decoded of it before, or nothing. The pictures' bytes are kept
// within a budget of their own: past it, the bytes of pictures decoded at the size they are drawn
// are dropped, a picture that arrives finds no room is not kept, and a picture is fetched again
// when it is to be decoded without its bytes.
//
// load and intrinsicSize may be called on any thread: one mutex guards the pictures, and loads
// are handed to the main loop, where they start and end. Drawing is on the main thread.
class WebPictures {
public:
    // Decoded bytes a page keeps at most.
    static constexpr std::size_t kMaxDecodedBytes = 64 << 20;
    // The pictures' own bytes a page keeps at most.
    static constexpr std::size_t kMaxKeptBytes = 64 << 20;

    explicit WebPictures(std::size_t budgetBytes = kMaxDecodedBytes,
                         std::size_t keptBudgetBytes = kMaxKeptBytes);
    ~WebPictures();
    WebPictures(const WebPictures&) = delete;
    WebPictures& operator=(const WebPictures&) = delete;

    // Told on the main loop when a picture arrived and the page should be laid out again.
    std::function<void()> onLoaded;
    // Told on the main loop when a picture was decoded at the size it is drawn.
    std::function<void()> onDecoded;

    // Starts loading the picture at the (resolved) address, once for each address.
    void load(const std::string& url);
    // The picture's size in CSS pixels, upright; empty until it has arrived or if it is none.
    foundation::Size intrinsicSize(const std::string& url) const;

    // Draws the picture scaled into the rectangle; false when there is no picture to draw yet.
    bool draw(ui::Canvas& canvas, const std::string& url, foundation::Rect rect);
    // Fills `area` with the picture at `tile` repeated across and down as asked, drawing only the
    // tiles that meet `area` and `shown` (small ones in blocks); false when there is no picture.
    bool drawTiles(ui::Canvas& canvas, const std::string& url, foundation::Rect tile, bool repeatX,
                   bool repeatY, foundation::Rect area, foundation::Rect shown);

    // The bytes of decoded pixels held now, blocks of tiles aside.
    std::size_t decodedBytes() const;
    // The pictures' own bytes held now.
    std::size_t keptBytes() const;

private:
    using Data = std::shared_ptr<const std::vector<std::uint8_t>>;

    struct Picture {
        // Null until the picture arrived, or once they were dropped.
        Data data;
        // Fetched again, for a decode.
        bool fetching = false;
        // In pixels, from the header.
        int width = 0;
        int height = 0;
        // The largest pixel size drawn at, at most the picture's own.
        int wantedWidth = 0;
        int wantedHeight = 0;
        std::shared_ptr<ui::Image> decoded;
        // The size last asked of the decoder, and its request while it runs.
        int requestedWidth = 0;
        int requestedHeight = 0;
        images::PictureDecoder::Ticket decoding = 0;
        // Copies of the decoded picture side by side, for small tiles.
        std::shared_ptr<ui::Image> block;
    };

    // Starts fetching the picture on the main loop.
    void fetch(const std::string& url);
    void start(const std::string& url);
    void arrived(const std::string& url, Data data);
    // Asks the decoder for the picture at the size requested last, from `data`.
    void startDecode(const std::string& url, Picture& picture, Data data);
    // Keeps the bytes if they fit the budget, dropping those of pictures decoded at the size they
    // are drawn to make room.
    void keep(Picture& picture, Data data);
    // The picture decoded for a drawing `size` points large at the canvas's pixel scale, or what
    // is decoded of it until then; asks for the decode once.
    std::shared_ptr<ui::Image> imageFor(const std::string& url, foundation::Size size,
                                        double scale);
    void decoded(const std::string& url, int width, int height, std::shared_ptr<ui::Image> image);
    // Halves the decoded size until the wanted sizes fit the budget; drops decodes past it.
    void fitBudget();
    // The decoded picture repeated `across` times by `down` times in one image.
    std::shared_ptr<ui::Image>
    blockOf(const std::string& url, const std::shared_ptr<ui::Image>& image, int across, int down);

    const std::size_t budget_;
    const std::size_t keptBudget_;
    mutable std::mutex mutex_;
    std::size_t keptBytes_ = 0;
    std::map<std::string, Picture> pictures_;
    // Each halving of every decoded picture's sides that the budget asks for.
    int halvings_ = 0;
    // The loads still running, dropped with the pictures; main thread.
    foundation::Disposables loads_;
    // Lets a load handed to the main loop know the pictures are still there.
    std::shared_ptr<WebPictures*> self_;
    // Last, so that it goes first: its completions point here. Main thread.
    images::PictureDecoder decoder_;
};

} // namespace web
