/*
 * Draws a page's recording into the view and turns taps on links into clicks. Each draw first
 * extends the recording over the tile-aligned area around what is shown, as long as a document is
 * set. When the part shown holds more than kCallsAFrame calls, it is drawn from cached tile images
 * instead of replaying the calls. keepLastDrawing drops the document and container but keeps the
 * recording and tiles, so the last drawing stays up and taps find no link until setDocument is
 * called again.
 */
#include "platform/web/WebDocumentView.h"

#include "platform/ui/gestures/Touch.h"
#include "platform/ui/views/Canvas.h"
#include "platform/ui/views/Image.h"
#include "platform/web/WebDocumentContainer.h"

#include <cmath>
#include <litehtml/litehtml.h>

namespace web {

WebDocumentView::WebDocumentView() = default;

WebDocumentView::~WebDocumentView() = default;

// Tiles drawn from an earlier recording are dropped and any pressed link is forgotten, so a tap
// begun on the old page cannot click in the new one.
void WebDocumentView::setDocument(std::shared_ptr<litehtml::document> document,
                                  WebDocumentContainer* container,
                                  std::shared_ptr<PageRecording> recording) {
    document_ = std::move(document);
    container_ = container;
    recording_ = std::move(recording);
    pressed_.reset();
    tiles_.clear();
    setNeedsDisplay();
}

// Tiles hold the pixels of pictures as they were when drawn, so all of them are dropped.
void WebDocumentView::picturesChanged() {
    tiles_.clear();
    setNeedsDisplay();
}

void WebDocumentView::keepLastDrawing() {
    document_ = nullptr;
    container_ = nullptr;
    pressed_.reset();
}

void WebDocumentView::draw(ui::Canvas& canvas) const {
    const foundation::Rect shown = visibleRect();
    if (!recording_ || shown.isEmpty()) {
        return;
    }
    // The tiles around what is shown, on a grid of whole pixels.
    const double side = kTilePixels / canvas.pixelScale();
    // Example: with side 128 and the part shown running from y 300 to 500, top is 256 and the
    // bottom is 512, so tiled covers rows 2 and 3.
    const double left = std::floor(shown.minX() / side) * side;
    const double top = std::floor(shown.minY() / side) * side;
    const foundation::Rect tiled{left, top, std::ceil(shown.maxX() / side) * side - left,
                                 std::ceil(shown.maxY() / side) * side - top};
    if (document_) {
        // While the page is laid out no document is set, so nothing new is recorded and what was
        // recorded last is drawn.
        recording_->record(*document_, *container_, tiled);
    }
    // Small parts are replayed directly; tiles are used only past kCallsAFrame calls, and when
    // drawTiles fails the kept tiles are dropped and the calls replayed.
    if (recording_->calls(shown, kCallsAFrame + 1) <= kCallsAFrame ||
        !drawTiles(canvas, shown, side)) {
        tiles_.clear();
        recording_->draw(canvas, shown);
    }
}

// The nearest ancestor with a non-clear background decides: its colour if fully opaque, otherwise
// clear; ancestors further up are not consulted.
foundation::Color WebDocumentView::backdrop() const {
    for (auto view = superview(); view; view = view->superview()) {
        const foundation::Color colour = view->backgroundColor();
        if (!colour.isClear()) {
            return colour.alpha >= 1 ? colour : foundation::Color::clear();
        }
    }
    return foundation::Color::clear();
}

bool WebDocumentView::drawTiles(ui::Canvas& canvas, foundation::Rect shown, double side) const {
    const foundation::Color under = backdrop();
    // Tiles bake in the pixel scale and the backdrop, so a change to either redraws them all.
    if (tileScale_ != canvas.pixelScale() || tileBackdrop_ != under) {
        tiles_.clear();
        tileScale_ = canvas.pixelScale();
        tileBackdrop_ = under;
    }
    const auto first = [side](double at) {
        return static_cast<std::int64_t>(std::floor(at / side));
    };
    const auto end = [side](double at) { return static_cast<std::int64_t>(std::ceil(at / side)); };
    // first and end give the indices of the tiles covering the part shown, by flooring and ceiling
    // its edges over side.
    for (std::int64_t row = first(shown.minY()); row < end(shown.maxY()); ++row) {
        for (std::int64_t column = first(shown.minX()); column < end(shown.maxX()); ++column) {
            const foundation::Rect tile{column * side, row * side, side, side};
            auto& kept = tiles_[{column, row}];
            if (!kept) {
                kept = canvas.pictureOf(tile, [&](ui::Canvas& pixels) {
                    // Text is blended with what is under it as it is drawn.
                    if (!under.isClear()) {
                        pixels.fillRect(tile, under);
                    }
                    recording_->draw(pixels, tile);
                });
                // A null picture means the canvas keeps no pixels; the caller then replays the
                // calls instead.
                if (!kept) {
                    return false;
                }
            }
            canvas.drawImage(kept, tile, std::nullopt);
        }
    }
    // Tiles a tile away from what is shown are let go.
    std::erase_if(tiles_, [&](const auto& tile) {
        const auto [column, row] = tile.first;
        // Example: for shown columns 2 and 3, end is 4, so columns 1 to 4 are kept and columns 0
        // and 5 are erased.
        return column < first(shown.minX()) - 1 || column > end(shown.maxX()) ||
               row < first(shown.minY()) - 1 || row > end(shown.maxY());
    });
    return true;
}

// A one-point square at the point is recorded first, so the recording knows the elements there
// before it is asked; without a document there is no link.
std::shared_ptr<litehtml::element> WebDocumentView::linkAt(foundation::Point point) const {
    if (!document_ || !recording_) {
        return nullptr;
    }
    recording_->record(*document_, *container_, {point, {1, 1}});
    return recording_->linkAt(point);
}

void WebDocumentView::touchesBegan(ui::Touch& touch) {
    pressed_ = linkAt(touch.locationInView(this));
}

void WebDocumentView::touchesEnded(ui::Touch& touch) {
    auto pressed = std::move(pressed_);
    // A click needs the touch to end on the same element it began on; moving off the link cancels
    // it.
    if (pressed && linkAt(touch.locationInView(this)) == pressed) {
        // Kept: a link click may replace the document.
        auto keep = document_;
        container_->on_anchor_click(pressed->get_attr("href"), pressed);
    }
}

void WebDocumentView::touchesCancelled(ui::Touch&) {
    pressed_.reset();
}

} // namespace web
