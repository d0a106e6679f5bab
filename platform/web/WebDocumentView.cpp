#include "platform/web/WebDocumentView.h"

#include "platform/ui/gestures/Touch.h"
#include "platform/web/WebDocumentContainer.h"

#include <litehtml/litehtml.h>

namespace web {

WebDocumentView::WebDocumentView() = default;

WebDocumentView::~WebDocumentView() = default;

void WebDocumentView::setDocument(std::shared_ptr<litehtml::document> document,
                                  WebDocumentContainer* container,
                                  std::shared_ptr<PageRecording> recording) {
    document_ = std::move(document);
    container_ = container;
    recording_ = std::move(recording);
    pressed_.reset();
    setNeedsDisplay();
}

void WebDocumentView::keepLastDrawing() {
    document_ = nullptr;
    container_ = nullptr;
    pressed_.reset();
}

void WebDocumentView::draw(ui::Canvas& canvas) const {
    if (!recording_) {
        return;
    }
    const foundation::Rect shown = visibleRect();
    if (document_) {
        recording_->record(*document_, *container_, shown);
    }
    recording_->draw(canvas, shown);
}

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
