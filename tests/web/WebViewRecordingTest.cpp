#include "platform/render/Renderer.h"
#include "platform/web/PageRecording.h"
#include "platform/web/WebDocumentView.h"
#include "tests/web/TextRecorder.h"
#include "tests/web/WebHarness.h"

#include <cmath>
#include <litehtml/litehtml.h>
#include <set>
#include <string_view>

namespace {

using webtest::page;

// `count` numbered items, each a `tag` element.
std::string numbered(int count, const std::string& tag, const std::string& style = {}) {
    std::string html = "<style>" + style + "</style>";
    for (int i = 0; i < count; ++i) {
        html += "<" + tag + ">第" + std::to_string(i) + "段</" + tag + ">";
    }
    return html;
}

class WebViewRecordingTest : public webtest::WebHarness {
protected:
    void SetUp() override {
        WebHarness::SetUp();
        webView->setFrame({0, 0, 375, 667});
    }
    std::shared_ptr<web::WebDocumentView> documentView() const {
        return std::dynamic_pointer_cast<web::WebDocumentView>(
            webView->scrollView()->subviews().front());
    }
    // The numbers of the items drawn.
    std::set<std::string> drawnNumbers() const {
        webtest::TextRecorder canvas;
        documentView()->draw(canvas);
        std::set<std::string> numbers;
        for (const auto& run : canvas.runs) {
            if (run.text != "第" && run.text != "段" && !run.text.ends_with(".")) {
                numbers.insert(run.text);
            }
        }
        return numbers;
    }
    // The numbers of the `tag` items whose boxes the view shows.
    std::set<std::string> shownNumbers(std::string_view tag) const {
        const foundation::Rect shown = documentView()->visibleRect();
        std::set<std::string> numbers;
        std::vector<litehtml::element::ptr> stack{documentView()->document()->root()};
        while (!stack.empty()) {
            const auto element = std::move(stack.back());
            stack.pop_back();
            const auto box = element->get_placement();
            const char* name = element->get_tagName();
            if (name && name == tag &&
                shown.intersects({static_cast<double>(box.x), static_cast<double>(box.y),
                                  static_cast<double>(box.width),
                                  static_cast<double>(box.height)})) {
                litehtml::tstring text;
                element->get_text(text);
                numbers.insert(text.substr(3, text.size() - 6));
            }
            for (std::size_t i = 0; i < element->get_children_count(); ++i) {
                stack.push_back(element->get_child(static_cast<int>(i)));
            }
        }
        return numbers;
    }
    // Expects every item the view shows drawn, and no more than the lines at its edges besides.
    void expectShownDrawn(std::string_view tag) const {
        const auto shown = shownNumbers(tag);
        ASSERT_FALSE(shown.empty());
        const auto drawn = drawnNumbers();
        for (const auto& number : shown) {
            EXPECT_TRUE(drawn.contains(number)) << number;
        }
        EXPECT_LE(drawn.size(), shown.size() + 2);
    }
};

// A page is recorded for the part near the view when it is loaded or laid out again, not
// whole, and wherever it is scrolled to, what is shown is drawn. List items' markers, which
// litehtml draws wherever they are, are kept only near the view too.
TEST_F(WebViewRecordingTest, APageIsRecordedNearTheViewAndAsItScrolls) {
    constexpr int kItems = 3000;
    const struct Case {
        std::string tag;
        std::string html;
    } cases[] = {
        {"p", numbered(kItems, "p")},
        {"li", "<ol>" + numbered(kItems, "li") + "</ol>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        server.setReply("/long", page(c.html));
        load(server.url("/long"));
        // An item is at least one call.
        const auto recorded = [&] { return documentView()->recording()->calls(); };
        EXPECT_LT(recorded(), kItems / 4);
        ASSERT_GT(height(), 20 * 667);

        const double bottom = height() - 667;
        for (double offset : {0.0, 400.0, 1500.0, 30000.0, bottom / 2, bottom - 10, bottom, 10.0}) {
            SCOPED_TRACE(offset);
            webView->scrollView()->setContentOffset({0, offset});
            expectShownDrawn(c.tag);
        }
        // Laid out again at another width, around the part shown.
        webView->scrollView()->setContentOffset({0, bottom / 2});
        webView->setFrame({0, 0, 414, 667});
        awaitOutsideWork();
        EXPECT_LT(recorded(), kItems / 4);
        expectShownDrawn(c.tag);
        webView->setFrame({0, 0, 375, 667});
        awaitOutsideWork();
    }
}

// A link far down the page, past what was recorded, is tapped where the page shows it.
TEST_F(WebViewRecordingTest, ALinkFarDownThePageTakesTaps) {
    server.setReply("/long",
                    page("<body style=\"margin: 0\">" + numbered(3000, "p") +
                         "<a href=\"/far\" style=\"display: block; height: 40px\">远</a>"));
    server.setReply("/far", page("<title>远处</title>"));
    load(server.url("/long"));
    webView->scrollView()->setContentOffset({0, height() - 667});
    const auto at = documentView()->convertPointToView({20, height() - 20}, nullptr);
    window->sendTouch(at, ui::TouchPhase::Began, 1);
    window->sendTouch(at, ui::TouchPhase::Ended, 1.05);
    ASSERT_TRUE(webView->isLoading());
    recorder->events.clear();
    awaitEnd();
    EXPECT_EQ(webView->title(), "远处");
}

// Where the recordings made as the page scrolled meet, the page is drawn as one recording draws
// it: nothing twice, which translucent text and boxes would show.
TEST_F(WebViewRecordingTest, RecordingsMeetWithoutSeams) {
    // Where what the load recorded near the view ends.
    const double loaded = std::ceil(667 / web::PageRecording::kBand) * web::PageRecording::kBand;
    const struct Case {
        const char* name;
        std::string html;
    } cases[] = {
        {"text", numbered(400, "p",
                          "p { font-size: 37px; line-height: 29px; margin: 0; "
                          "color: rgba(200, 0, 0, 0.5); } body { margin: 0; }")},
        {"a box", "<div style=\"height: " + std::to_string(int(2 * loaded)) +
                      "px; background: rgba(0, 0, 200, 0.3)\"></div>"},
    };
    window->setBackgroundColor(foundation::Color::white());
    render::Renderer renderer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("/page", page(c.html));
        load(server.url("/page"));
        // The view across the end of what the load recorded, the rest recorded apart as it
        // scrolled there.
        webView->scrollView()->setContentOffset({0, loaded - 333});
        const QImage scrolled = renderer.render(*window, 2).copy();
        // Laid out again there, which records all it shows at once.
        for (double width : {374.0, 375.0}) {
            webView->setFrame({0, 0, width, 667});
            awaitOutsideWork();
        }
        EXPECT_TRUE(scrolled == renderer.render(*window, 2));
    }
}

} // namespace
