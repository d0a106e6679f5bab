#pragma once

#include "platform/ui/views/View.h"
#include "platform/web/PageRecording.h"

#include <memory>

namespace litehtml {
class document;
class element;
} // namespace litehtml

namespace web {

class WebDocumentContainer;

// The content of a web view's scroll view: draws the laid-out page, the part the window shows of
// it, and turns taps into link clicks, from the page's recording of its layout, which it extends
// to what is shown; while the page is laid out again it shows what was recorded last and takes no
// taps.
class WebDocumentView : public ui::View {
public:
    WebDocumentView();
    ~WebDocumentView() override;
    std::string className() const override { return "WebDocumentView"; }

    // The document, the container it was made with and the recording of its layout.
    void setDocument(std::shared_ptr<litehtml::document> document, WebDocumentContainer* container,
                     std::shared_ptr<PageRecording> recording);
    // The document goes to be laid out: until it is set again, what was drawn last is shown.
    void keepLastDrawing();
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

    WebDocumentContainer* container_ = nullptr;
    std::shared_ptr<litehtml::document> document_;
    std::shared_ptr<PageRecording> recording_;
    std::shared_ptr<litehtml::element> pressed_;
};

} // namespace web
