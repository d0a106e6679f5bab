/*
 * Draws a link and records its boxes with the DrawingRecorder passed as hdc, each as a link area
 * that points back to this element. The boxes are found only when the layout counter differs from
 * the one they were found for, so repeated draws of one layout reuse them.
 */
#include "platform/web/WebAnchor.h"

#include "platform/web/DrawingRecorder.h"
#include "platform/web/WebDocumentContainer.h"

namespace web {

void WebAnchor::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) {
    Culled::draw(hdc, x, y, clip);
    // A page left is recorded no further, its links neither.
    const auto document = get_document();
    // Neither a link with no href nor one drawn after the container is cancelled is recorded.
    if (!get_attr("href") ||
        (document && static_cast<WebDocumentContainer*>(document->container())->cancelled())) {
        return;
    }
    // boxesAt_ starts at 0, so the first draw always finds the boxes.
    if (boxesAt_ != layout()) {
        boxes_.clear();
        if (get_display() == litehtml::display_inline) {
            get_inline_boxes(boxes_);
        } else {
            boxes_.push_back(m_pos);
        }
        boxesAt_ = layout();
    }
    auto& recorder = *reinterpret_cast<DrawingRecorder*>(hdc);
    for (const auto& box : boxes_) {
        // The boxes are relative to the element's parent; x and y move them to where they are
        // drawn.
        recorder.addLink({static_cast<double>(x + box.x), static_cast<double>(y + box.y),
                          static_cast<double>(box.width), static_cast<double>(box.height)},
                         shared_from_this());
    }
}

} // namespace web
