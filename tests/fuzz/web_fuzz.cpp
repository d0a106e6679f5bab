// Arbitrary bytes as a web page (HTML with its CSS) through the web view's document layer: the
// page source, litehtml with the view's container on the web worker at a phone's width, and the
// document view drawn into a frame.
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/views/Window.h"
#include "platform/web/DefaultStyleSheet.h"
#include "platform/web/LayoutNesting.h"
#include "platform/web/PageRecording.h"
#include "platform/web/PageSource.h"
#include "platform/web/StackingLevels.h"
#include "platform/web/WebDocumentContainer.h"
#include "platform/web/WebDocumentView.h"
#include "platform/web/WebWorker.h"

#include <cstdint>
#include <cstdlib>
#include <litehtml/litehtml.h>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 375;

litehtml::context& context() {
    static litehtml::context made = [] {
        litehtml::context context;
        context.load_master_stylesheet(web::kDefaultStyleSheet);
        return context;
    }();
    return made;
}

void show(std::string html) {
    auto container = std::make_shared<web::WebDocumentContainer>();
    container->setPageUrl("http://fuzz.invalid/page");
    container->setViewportSize({kWidth, 667});
    std::shared_ptr<litehtml::document> document;
    bool done = false;
    web::WebWorker::shared().run(
        [&, html = std::move(html)](std::stop_token) mutable {
            const auto source = web::PageSource::parse(std::move(html));
            if (source.depth() > web::PageSource::kMaxDepth) {
                std::abort();
            }
            document = litehtml::document::createFromUTF8(source.html().c_str(), container.get(),
                                                          &context());
            web::LayoutNesting::bound(document->root());
            web::StackingLevels::bound(document->root());
            document->render(kWidth);
        },
        [&] { done = true; });
    while (!done) {
        foundation::RunLoop::main().runUntil([&] { return done; }, 60);
    }
    auto window = std::make_shared<ui::Window>(foundation::Rect{0, 0, kWidth, 667});
    auto view = std::make_shared<web::WebDocumentView>();
    view->setFrame({0, 0, kWidth, static_cast<double>(document->height())});
    view->setDocument(document, container.get(),
                      std::make_shared<web::PageRecording>(*document, *container,
                                                           foundation::Rect{0, 0, kWidth, 667}));
    window->addSubview(view);
    render::Renderer renderer;
    renderer.render(*window, 1);
    view->setDocument(nullptr, nullptr, nullptr);
    document.reset();
    foundation::RunLoop::main().runUntilIdle();
}

} // namespace

// A page in each font and style first: what the fonts hold stays for the whole run, out of the
// inputs' leak checks.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    show("<p>城市 text <b>粗</b> <i>斜</i> <b><i>粗斜</i></b> <code>mono</code> "
         "<b><code>m</code></b> <i><code>m</code></i> 😀 ① ½ é ü ß Ω ф א ع ก</p>"
         "<ol><li>一</li></ol><h1>大</h1><small>小</small>");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    show(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
