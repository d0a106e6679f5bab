#include "platform/web/WebDocumentView.h"

#include "platform/ui/gestures/Touch.h"
#include "platform/web/DrawingRecorder.h"
#include "platform/web/WebDocumentContainer.h"

#include <cmath>

namespace ui {

void WebDocumentView::draw(Canvas& canvas) const {
    if (!document_) {
        for (const auto& call : lastDrawing_) {
            call(canvas);
        }
        return;
    }
    // Only what the scroll view shows is drawn.
    Rect shown = superview() ? superview()->bounds() : bounds();
    litehtml::position clip(static_cast<int>(std::floor(shown.origin.x)),
                            static_cast<int>(std::floor(shown.origin.y)),
                            static_cast<int>(std::ceil(shown.size.width)) + 1,
                            static_cast<int>(std::ceil(shown.size.height)) + 1);
    DrawingRecorder recorder(canvas);
    container_->beginDrawing(recorder, shown);
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(static_cast<Canvas*>(&recorder)), 0, 0,
                    &clip);
    container_->endDrawing();
    lastDrawing_ = recorder.takeCalls();
}

void WebDocumentView::touchesBegan(Touch& touch) {
    if (document_) {
        auto at = touch.locationInView(this);
        litehtml::position::vector redraw;
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        document_->on_mouse_over(x, y, x, y, redraw);
        document_->on_lbutton_down(x, y, x, y, redraw);
    }
}

void WebDocumentView::touchesEnded(Touch& touch) {
    if (document_) {
        auto at = touch.locationInView(this);
        litehtml::position::vector redraw;
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // Kept: a link click may replace the document.
        auto document = document_;
        document->on_lbutton_up(x, y, x, y, redraw);
    }
}

void WebDocumentView::touchesCancelled(Touch&) {
    if (document_) {
        litehtml::position::vector redraw;
        document_->on_mouse_leave(redraw);
    }
}

} // namespace ui
