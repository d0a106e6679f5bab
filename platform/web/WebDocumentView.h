#pragma once

#include "platform/ui/views/View.h"
#include "platform/web/PageRecording.h"

#include <cstdint>
#include <map>
#include <memory>

namespace litehtml {
class document;
class element;
} // namespace litehtml

namespace ui {
class Image;
}

namespace web {

class WebDocumentContainer;

// The content of a web view's scroll view: draws the laid-out page, the part the window shows of
// it, and turns taps into link clicks, from the page's recording of its layout, which it extends
// to what is shown; while the page is laid out again it shows what was recorded last and takes no
// taps. Where the part shown draws more than a frame can afford, it keeps the pixels of the tiles
// around it, drawing each tile's calls once while it stays in sight.
class WebDocumentView : public ui::View {
public:
    // Calls drawn in a frame past which the part shown is drawn in kept tiles.
    static constexpr std::size_t kCallsAFrame = 2048;
    // The side of a tile, in pixels.
    static constexpr int kTilePixels = 256;

    WebDocumentView();
    ~WebDocumentView() override;
    std::string className() const override { return "WebDocumentView"; }

    // The document, the container it was made with and the recording of its layout.
    void setDocument(std::shared_ptr<litehtml::document> document, WebDocumentContainer* container,
                     std::shared_ptr<PageRecording> recording);
    // The document goes to be laid out: until it is set again, what was drawn last is shown.
    void keepLastDrawing();
    // A picture the page draws changed: it is drawn again.
    void picturesChanged();
    // The document drawn; none while the page is laid out.
    const std::shared_ptr<litehtml::document>& document() const { return document_; }
    // The recording drawn; null without a page.
    const PageRecording* recording() const { return recording_.get(); }
    bool hasOwnContent() const override { return document_ || recording_; }
    void draw(ui::Canvas& canvas) const override;

    void touchesBegan(ui::Touch& touch) override;
    void touchesEnded(ui::Touch& touch) override;
    void touchesCancelled(ui::Touch& touch) override;

private:
    // The link under a point, the part of the page there recorded first; null while the page is
    // laid out.
    std::shared_ptr<litehtml::element> linkAt(foundation::Point point) const;
    // Draws the part shown from tiles of `side` points, kept or drawn now; false from a canvas
    // that keeps no pixels.
    bool drawTiles(ui::Canvas& canvas, foundation::Rect shown, double side) const;
    // The one opaque colour the page is drawn over, clear where there is none.
    foundation::Color backdrop() const;

    WebDocumentContainer* container_ = nullptr;
    std::shared_ptr<litehtml::document> document_;
    std::shared_ptr<PageRecording> recording_;
    std::shared_ptr<litehtml::element> pressed_;
    // The tiles kept, by column and row, and the pixel scale they were drawn at.
    mutable std::map<std::pair<std::int64_t, std::int64_t>, std::shared_ptr<ui::Image>> tiles_;
    mutable double tileScale_ = 0;
    mutable foundation::Color tileBackdrop_;
};

} // namespace web
