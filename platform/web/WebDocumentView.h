#pragma once

#include "platform/ui/views/View.h"
#include "platform/web/AreaIndex.h"

#include <memory>
#include <vector>

namespace litehtml {
class document;
class element;
} // namespace litehtml

namespace ui {

class DrawingRecorder;
class WebDocumentContainer;

// The content of a web view's scroll view: draws the laid-out page, the part the window shows of
// it, and turns taps into link clicks. The page's drawing and its links' boxes are recorded when
// each layout is set; while the page is laid out again it shows that drawing and takes no taps.
class WebDocumentView : public View {
public:
    WebDocumentView();
    ~WebDocumentView() override;
    std::string className() const override { return "WebDocumentView"; }

    // The document and the container it was made with, which draws it.
    void setDocument(std::shared_ptr<litehtml::document> document, WebDocumentContainer* container);
    // The document goes to be laid out: until it is set again, what was drawn last is shown.
    void keepLastDrawing();
    // The document drawn; none while the page is laid out.
    const std::shared_ptr<litehtml::document>& document() const { return document_; }
    bool hasOwnContent() const override { return document_ || drawing_; }
    void draw(Canvas& canvas) const override;

    void touchesBegan(Touch& touch) override;
    void touchesEnded(Touch& touch) override;
    void touchesCancelled(Touch& touch) override;

private:
    // Records the document's drawing and its links' boxes.
    void record();
    // The link under a point of the page, or null.
    std::shared_ptr<litehtml::element> linkAt(Point point) const;

    WebDocumentContainer* container_ = nullptr;
    std::shared_ptr<litehtml::document> document_;
    std::shared_ptr<DrawingRecorder> drawing_;
    // The links with an address, and their boxes: linkBoxes_ box n belongs to links_[linkOf_[n]].
    std::vector<std::shared_ptr<litehtml::element>> links_;
    std::vector<std::uint32_t> linkOf_;
    AreaIndex linkBoxes_;
    std::shared_ptr<litehtml::element> pressed_;
};

} // namespace ui
