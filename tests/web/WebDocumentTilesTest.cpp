#include "platform/render/Renderer.h"
#include "platform/web/WebDocumentView.h"
#include "tests/support/PictureFiles.h"
#include "tests/web/WebHarness.h"

#include <QColor>
#include <algorithm>

namespace {

using webtest::page;
using webtest::Reply;

// A canvas that draws as the renderer's does and counts the rectangles filled.
class CountingCanvas : public render::QtCanvas {
public:
    void fillRect(foundation::Rect rect, foundation::Color color) override {
        ++filled;
        QtCanvas::fillRect(rect, color);
    }
    std::size_t filled = 0;
};

// One that keeps no pixels: every frame draws every call shown.
class UnkeptCanvas : public render::QtCanvas {
public:
    std::shared_ptr<ui::Image> pictureOf(foundation::Rect,
                                         const std::function<void(ui::Canvas&)>&) override {
        return nullptr;
    }
};

// `count` small boxes with a letter each, in lines across the view.
std::string smallBoxes(int count) {
    std::string html = "<body style=\"margin: 0; font-size: 4px; line-height: 5px\">";
    for (int i = 0; i < count; ++i) {
        html += "<span style=\"background: #08f\">a</span>";
    }
    return html;
}

// The largest difference of a channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()),
                                std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
        }
    }
    return largest;
}

class WebDocumentTilesTest : public webtest::WebHarness {
protected:
    void SetUp() override {
        WebHarness::SetUp();
        webView->setFrame({0, 0, 375, 667});
        window->setBackgroundColor(foundation::Color::white());
    }
};

// However many calls draw what is shown, a frame after the first draws only the tiles that
// came into sight: 10,000 boxes in view are drawn once, not in every frame.
TEST_F(WebDocumentTilesTest, AFrameDrawsABoundedNumberOfCalls) {
    server.setReply("/boxes", page(smallBoxes(10000)));
    load(server.url("/boxes"));
    ASSERT_LT(height(), 667);
    auto counting = std::make_unique<CountingCanvas>();
    auto& canvas = *counting;
    render::Renderer renderer(std::move(counting));
    renderer.render(*window, 2);
    EXPECT_GE(canvas.filled, 10000u);
    for (double offset : {0.0, 10.0, 20.0}) {
        SCOPED_TRACE(offset);
        canvas.filled = 0;
        webView->scrollView()->setContentOffset({0, offset});
        renderer.render(*window, 2);
        EXPECT_LE(canvas.filled, web::WebDocumentView::kCallsAFrame);
    }
}

// Kept tiles show what drawing each call shows, at any scale and wherever the page is scrolled.
TEST_F(WebDocumentTilesTest, TilesShowWhatTheCallsDraw) {
    std::string html = smallBoxes(3000) + "<p style=\"font-size: 17px; line-height: 23px\">";
    for (int i = 0; i < 60; ++i) {
        html += "新区的雕塑立在杂草中间，路过的人都停下来看。mixed text ";
    }
    html += "</p><div style=\"height: 300px; border-radius: 40px; border: 3px solid #c00; "
            "background: rgba(0, 120, 0, 0.4)\"></div>";
    server.setReply("/mixed", page(html));
    load(server.url("/mixed"));
    // The same page in a view of its own, drawn call by call.
    auto window2 = std::make_shared<ui::Window>(window->frame());
    window2->setBackgroundColor(foundation::Color::white());
    auto webView2 = web::WebView::create();
    webView2->setFrame(webView->frame());
    window2->addSubview(webView2);
    webView2->setNavigationDelegate(recorder);
    recorder->events.clear();
    webView2->loadRequest(server.url("/mixed"));
    awaitEnd();
    for (double scale : {1.0, 2.0, 3.0}) {
        render::Renderer tiled;
        render::Renderer drawn(std::make_unique<UnkeptCanvas>());
        for (double offset : {0.0, 77.0, 301.0}) {
            SCOPED_TRACE(testing::Message() << scale << " at " << offset);
            webView->scrollView()->setContentOffset({0, offset});
            webView2->scrollView()->setContentOffset({0, offset});
            const QImage kept = tiled.render(*window, scale).copy();
            EXPECT_EQ(largestDifference(kept, drawn.render(*window2, scale)), 0);
        }
    }
}

// A picture decoded after the tile it lies in was drawn is drawn in that tile.
TEST_F(WebDocumentTilesTest, APictureDecodedLaterIsDrawnInItsTile) {
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(Qt::green);
    Reply picture;
    picture.headers = {{"Connection", "close"}};
    picture.contentType = "image/png";
    picture.body = testsupport::encode(green, "PNG").toStdString();
    server.setReply("/green.png", picture);
    server.setReply("/page", page(smallBoxes(3000) + "<img src=\"green.png\" style=\"display: "
                                                     "block; width: 100px; height: 100px\">"));
    load(server.url("/page"));
    awaitOutsideWork();
    render::Renderer renderer;
    const auto pictureShown = [&] {
        const QImage frame = renderer.render(*window, 2);
        return frame.pixelColor(100, 2 * (height() - 50)) == QColor(Qt::green);
    };
    EXPECT_FALSE(pictureShown()) << "a frame never waits for a decode";
    awaitOutsideWork();
    EXPECT_TRUE(pictureShown());
}

} // namespace
