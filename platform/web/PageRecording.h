#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/web/AreaIndex.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace litehtml {
class document;
class element;
} // namespace litehtml

namespace web {

class DrawingRecorder;
class WebDocumentContainer;

// A laid-out page's drawing and its links' boxes, recorded once a layout. Made where the page is
// laid out, on the web worker while the page is its, and read on the main thread after; a page
// left meanwhile (its container cancelled) is recorded no further.
class PageRecording {
public:
    PageRecording(litehtml::document& document, WebDocumentContainer& container);
    ~PageRecording();
    PageRecording(const PageRecording&) = delete;
    PageRecording& operator=(const PageRecording&) = delete;

    const DrawingRecorder& drawing() const { return *drawing_; }
    // The link under a point of the page, or null.
    std::shared_ptr<litehtml::element> linkAt(foundation::Point point) const;

private:
    std::unique_ptr<DrawingRecorder> drawing_;
    // The links with an address, and their boxes: linkBoxes_ box n belongs to links_[linkOf_[n]].
    std::vector<std::shared_ptr<litehtml::element>> links_;
    std::vector<std::uint32_t> linkOf_;
    AreaIndex linkBoxes_;
};

} // namespace web
