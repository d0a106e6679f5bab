#include "platform/web/WebPictures.h"

#include "platform/ui/views/Image.h"
#include "tests/support/PictureFiles.h"
#include "tests/web/QuietCanvas.h"
#include "tests/web/WebHarness.h"

#include <QImage>
#include <algorithm>
#include <set>

namespace {

using webtest::page;
using webtest::Reply;

// Keeps each picture drawn on it and where it was drawn.
class PictureRecorder : public webtest::QuietCanvas {
public:
    void drawImage(const std::shared_ptr<ui::Image>& image, foundation::Rect rect,
                   std::optional<foundation::Color>) override {
        images.insert(image);
        rects.push_back(rect);
    }

    // The bytes of the distinct pictures drawn.
    std::size_t pixelBytes() const {
        std::size_t bytes = 0;
        for (const auto& image : images) {
            bytes += std::size_t(image->pixels().width) * image->pixels().height * 4;
        }
        return bytes;
    }

    std::set<std::shared_ptr<ui::Image>> images;
    std::vector<foundation::Rect> rects;
};

// Pictures are answered on connections that close after them: the image loader outlives the
// test's server.
Reply picture(const QImage& image, const char* format) {
    Reply reply;
    reply.headers = {{"Connection", "close"}};
    reply.contentType = format == std::string("PNG") ? "image/png" : "image/jpeg";
    reply.body = testsupport::encode(image, format).toStdString();
    return reply;
}

Reply photo(int width, int height) {
    return picture(testsupport::twoColourImage(width, height), "JPG");
}

class WebPicturesTest : public webtest::WebHarness {
protected:
    void SetUp() override {
        WebHarness::SetUp();
        webView->setFrame({0, 0, 375, 667});
    }
    // Loads the page and runs the loop until its height is at least `height`.
    void loadUntilHigh(const std::string& path, double atLeast) {
        load(server.url(path));
        auto& loop = foundation::RunLoop::main();
        ASSERT_TRUE(loop.runUntil([&] { return height() >= atLeast; }, 20)) << height();
        awaitOutsideWork();
    }
    PictureRecorder drawn() {
        PictureRecorder canvas;
        webView->scrollView()->subviews().front()->draw(canvas);
        return canvas;
    }
    // Draws the page, lets the decodes that drawing asked for answer, and draws it again.
    PictureRecorder drawnOnceDecoded() {
        drawn();
        awaitOutsideWork();
        return drawn();
    }
};

// Large photos shown small are decoded at the size they are shown, at the screen's scale; the page
// is laid out from the photos' own sizes.
TEST_F(WebPicturesTest, PicturesAreDecodedAtTheSizeTheyAreDrawn) {
    server.setReply("/photo.jpg", photo(1600, 1200));
    server.setReply("/page", page(R"(<body style="margin:0">
        <img src="photo.jpg" style="width:100px;display:block">
        <img src="photo.jpg?2" style="width:100px;display:block">
        <img src="photo.jpg?3" style="height:30px;display:block"></body>)"));
    loadUntilHigh("/page", 75 + 75 + 30);
    EXPECT_EQ(height(), 75 + 75 + 30);
    EXPECT_TRUE(drawn().images.empty()) << "a frame never waits for a decode";
    window->takeNeedsDisplayRects();
    awaitOutsideWork();
    EXPECT_FALSE(window->needsDisplayRects().empty()) << "the decoded pictures are drawn again";
    const auto canvas = drawn();
    ASSERT_EQ(canvas.images.size(), 3u);
    std::multiset<std::pair<int, int>> sizes;
    for (const auto& image : canvas.images) {
        sizes.insert({image->pixels().width, image->pixels().height});
    }
    EXPECT_EQ(sizes, (std::multiset<std::pair<int, int>>{{200, 150}, {200, 150}, {80, 60}}));
}

// Pictures drawn large together past the page's budget are decoded smaller to fit it.
TEST_F(WebPicturesTest, PicturesDrawnPastTheBudgetAreDecodedSmaller) {
    constexpr int kSide = 2048;
    constexpr int kPictures = 5;
    server.setReply("/big.jpg", photo(kSide, kSide));
    std::string html = "<body style=\"margin:0\">";
    for (int i = 0; i < kPictures; ++i) {
        html += "<img src=\"big.jpg?" + std::to_string(i) +
                "\" style=\"position:absolute;left:0;top:0;width:2048px;height:2048px\">";
    }
    server.setReply("/page", page(html + "</body>"));
    load(server.url("/page"));
    auto& loop = foundation::RunLoop::main();
    ASSERT_TRUE(loop.runUntil([&] { return drawn().images.size() == kPictures; }, 20));
    const auto canvas = drawnOnceDecoded();
    EXPECT_LE(canvas.pixelBytes(), web::WebPictures::kMaxDecodedBytes);
    for (const auto& image : canvas.images) {
        EXPECT_EQ(image->pixels().width, kSide / 2);
    }
}

// Past their budget, the pictures' own bytes are not kept but for those to be decoded: those of
// pictures decoded at the size they are drawn go first, and a picture whose bytes went is fetched
// again when it is drawn at another size. Every picture shows, at each size.
TEST_F(WebPicturesTest, PictureBytesPastTheirBudgetAreFetchedAgainWhenNeeded) {
    constexpr int kPictures = 6;
    constexpr std::size_t kBudget = 5u << 19;
    auto padded = photo(100, 50);
    // A megabyte each, most of it after the picture's end.
    padded.body.resize(1u << 20, '\0');
    server.setReply("/padded.jpg", padded);
    web::WebPictures pictures(web::WebPictures::kMaxDecodedBytes, kBudget);
    std::vector<std::string> urls;
    for (int i = 0; i < kPictures; ++i) {
        urls.push_back(server.url("/padded.jpg?" + std::to_string(i)));
        pictures.load(urls.back());
    }
    auto& loop = foundation::RunLoop::main();
    ASSERT_TRUE(loop.runUntil(
        [&] {
            return std::all_of(urls.begin(), urls.end(), [&](const std::string& url) {
                return pictures.intrinsicSize(url).width > 0;
            });
        },
        20));
    EXPECT_LE(pictures.keptBytes(), kBudget);
    for (const double width : {25.0, 50.0}) {
        SCOPED_TRACE(width);
        const foundation::Rect rect{0, 0, width, width / 2};
        PictureRecorder asked;
        for (const auto& url : urls) {
            pictures.draw(asked, url, rect);
        }
        awaitOutsideWork();
        PictureRecorder canvas;
        for (const auto& url : urls) {
            pictures.draw(canvas, url, rect);
        }
        ASSERT_EQ(canvas.images.size(), static_cast<std::size_t>(kPictures));
        for (const auto& image : canvas.images) {
            EXPECT_EQ(image->pixels().width, width * 2);
        }
        EXPECT_LE(pictures.keptBytes(), kBudget);
    }
    std::size_t fetched = 0;
    for (const auto& request : server.requests()) {
        fetched += request.path == "/padded.jpg" ? 1 : 0;
    }
    EXPECT_GT(fetched, static_cast<std::size_t>(kPictures));
}

// A small tile repeated over a long element is drawn only where the screen shows it, all of it.
TEST_F(WebPicturesTest, BackgroundTilesAreDrawnOnlyWhereTheyAreSeen) {
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::green);
    server.setReply("/tile.png", picture(tile, "PNG"));
    server.setReply("/page", page(R"html(<body style="margin:0">
        <div style="height:20000px;background:url(tile.png)">长</div></body>)html"));
    load(server.url("/page"));
    auto& loop = foundation::RunLoop::main();
    ASSERT_TRUE(loop.runUntil([&] { return !drawn().rects.empty(); }, 20));
    awaitOutsideWork();
    const foundation::Rect screen{0, 0, 375, 667};
    double area = 0;
    for (const auto& rect : drawn().rects) {
        ASSERT_TRUE(rect.intersects(screen)) << rect.origin.y;
        area += rect.intersection(screen).size.width * rect.intersection(screen).size.height;
    }
    EXPECT_EQ(area, screen.size.width * screen.size.height);
}

// Pictures by the hundred from one host load over at most the client's connections to it.
TEST_F(WebPicturesTest, ManyPicturesShareAFewConnections) {
    constexpr int kPictures = 200;
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::red);
    auto reply = picture(dot, "PNG");
    // Connections are kept here: the count is of them.
    reply.headers.clear();
    server.setReply(reply);
    std::string html = "<body style=\"margin:0\">";
    for (int i = 0; i < kPictures; ++i) {
        html += "<img src=\"/dot" + std::to_string(i) + ".png\" style=\"display:block\">";
    }
    server.setReply("/page", page(html + "</body>"));
    loadUntilHigh("/page", kPictures);
    EXPECT_EQ(height(), kPictures);
    std::set<int> connections;
    for (const auto& request : server.requests()) {
        if (request.path != "/page") {
            connections.insert(request.remotePort);
        }
    }
    EXPECT_LE(connections.size(), std::size_t(net::kMaxConnectionsPerHost));
}

} // namespace
