#pragma once

#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace litehtml {
class document;
}

namespace ui {

class WebDocumentContainer;

// The content of a web view's scroll view: draws the laid-out page, the part its scroll view
// shows, and turns taps into link clicks. While the page is laid out again it shows what it drew
// last and takes no taps.
class WebDocumentView : public View {
public:
    std::string className() const override { return "WebDocumentView"; }

    // The document and the container it was made with, which draws it.
    void setDocument(std::shared_ptr<litehtml::document> document,
                     WebDocumentContainer* container) {
        document_ = std::move(document);
        container_ = container;
        lastDrawing_.clear();
    }
    // The document goes to be laid out: until it is set again, what was drawn last is shown.
    void keepLastDrawing() {
        document_ = nullptr;
        container_ = nullptr;
    }
    // The document drawn; none while the page is laid out.
    const std::shared_ptr<litehtml::document>& document() const { return document_; }
    bool hasOwnContent() const override { return document_ || !lastDrawing_.empty(); }
    void draw(Canvas& canvas) const override;

    void touchesBegan(Touch& touch) override;
    void touchesEnded(Touch& touch) override;
    void touchesCancelled(Touch& touch) override;

private:
    WebDocumentContainer* container_ = nullptr;
    std::shared_ptr<litehtml::document> document_;
    mutable std::vector<std::function<void(Canvas&)>> lastDrawing_;
};

} // namespace ui
