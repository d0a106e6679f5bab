#include "platform/web/WebAnchor.h"

#include "platform/web/DrawingRecorder.h"

namespace web {

void WebAnchor::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) {
    Culled::draw(hdc, x, y, clip);
    if (!get_attr("href")) {
        return;
    }
    litehtml::position::vector boxes;
    if (get_display() == litehtml::display_inline) {
        get_inline_boxes(boxes);
    } else {
        boxes.push_back(m_pos);
    }
    auto& recorder = *reinterpret_cast<DrawingRecorder*>(hdc);
    for (const auto& box : boxes) {
        recorder.addLink({static_cast<double>(x + box.x), static_cast<double>(y + box.y),
                          static_cast<double>(box.width), static_cast<double>(box.height)},
                         shared_from_this());
    }
}

} // namespace web
