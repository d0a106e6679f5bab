#include "platform/web/PageRecording.h"

#include "platform/web/DrawingRecorder.h"
#include "platform/web/WebDocumentContainer.h"

#include <cstring>
#include <litehtml/litehtml.h>

namespace web {

namespace {

foundation::Rect toRect(const litehtml::position& pos) {
    return {static_cast<double>(pos.x), static_cast<double>(pos.y), static_cast<double>(pos.width),
            static_cast<double>(pos.height)};
}

} // namespace

PageRecording::PageRecording(litehtml::document& document, WebDocumentContainer& container)
    : drawing_(std::make_unique<DrawingRecorder>()) {
    // All of the page, whatever lies outside it.
    constexpr int kFar = 1 << 29;
    const litehtml::position everything(-kFar, -kFar, 2 * kFar, 2 * kFar);
    container.beginDrawing(*drawing_);
    document.draw(reinterpret_cast<litehtml::uint_ptr>(drawing_.get()), 0, 0, &everything);
    container.endDrawing();

    // Links, in document order, so that a link inside another comes after it.
    std::vector<litehtml::element::ptr> stack{document.root()};
    while (!stack.empty()) {
        auto element = std::move(stack.back());
        stack.pop_back();
        const char* tag = element->get_tagName();
        if (tag && std::strcmp(tag, "a") == 0 && element->get_attr("href") &&
            element->is_visible()) {
            litehtml::position::vector boxes;
            if (element->get_display() == litehtml::display_inline && element->parent()) {
                const auto parent = element->parent()->get_placement();
                element->get_inline_boxes(boxes);
                for (auto& box : boxes) {
                    box.x += parent.x;
                    box.y += parent.y;
                }
            } else {
                boxes.push_back(element->get_placement());
            }
            for (const auto& box : boxes) {
                linkBoxes_.add(toRect(box));
                linkOf_.push_back(static_cast<std::uint32_t>(links_.size()));
            }
            links_.push_back(element);
        }
        for (auto i = element->get_children_count(); i > 0; --i) {
            stack.push_back(element->get_child(static_cast<int>(i - 1)));
        }
    }
    linkBoxes_.sort();
}

PageRecording::~PageRecording() = default;

std::shared_ptr<litehtml::element> PageRecording::linkAt(foundation::Point point) const {
    const auto found = linkBoxes_.find({point, {1, 1}});
    return found.empty() ? nullptr : links_[linkOf_[found.back()]];
}

} // namespace web
