#pragma once

#include "platform/foundation/Geometry.h"

#include <cstdint>
#include <map>
#include <memory>

namespace litehtml {
class document;
class element;
} // namespace litehtml

namespace ui {
class Canvas;
}

namespace web {

class DrawingRecorder;
class WebDocumentContainer;

// A laid-out page's drawing and its links' boxes, recorded for the part near the view and more as
// other parts are drawn: each recording covers whole bands of the page's height, so that a load
// or a layout pays for what is seen, not for the page. Made where the page is laid out, on the
// web worker while the page is its, and used on the main thread after; a page left meanwhile (its
// container cancelled) is recorded no further.
class PageRecording {
public:
    // The height of a band, in points.
    static constexpr double kBand = 256;

    // Records, for the document just laid out, the bands that meet `near`.
    PageRecording(litehtml::document& document, WebDocumentContainer& container,
                  foundation::Rect near);
    ~PageRecording();
    PageRecording(const PageRecording&) = delete;
    PageRecording& operator=(const PageRecording&) = delete;

    // Records the drawing of the bands that meet `area` and are not yet, from the document and
    // container it was made with, laid out as they were then.
    void record(litehtml::document& document, WebDocumentContainer& container,
                foundation::Rect area);
    // Draws what was recorded of `area`; answers how many calls it drew.
    std::size_t draw(ui::Canvas& canvas, foundation::Rect area) const;
    // The calls recorded so far.
    std::size_t calls() const;
    // How many calls draw what was recorded of `area`, counted up to `most`.
    std::size_t calls(foundation::Rect area, std::size_t most) const;
    // The link under a point of the page, or null where none is or nothing was recorded.
    std::shared_ptr<litehtml::element> linkAt(foundation::Point point) const;

private:
    // The drawing of the bands from the one it is kept by to `end`, from `top` to `bottom`,
    // recorded at once.
    struct Part {
        std::int64_t end;
        double top;
        double bottom;
        std::unique_ptr<DrawingRecorder> drawing;
    };

    // Tells `each` each part that meets `area` and the rows of the area it holds.
    template <typename Each> void eachPart(foundation::Rect area, Each each) const;

    // By their first band.
    std::map<std::int64_t, Part> parts_;
};

} // namespace web
