/*
 * Checks that a page recording, which records litehtml's drawing of a laid-out page band by band,
 * draws and links in each band what a full draw of the page does there, and that a cancelled page
 * records nothing. LaidOut lays pages out at 375 points; DrawnShapes turns canvas calls into text
 * lines, which drawnIn sorts and joins so a recording and a DrawingRecorder of the whole page can
 * be compared.
 */
#include "platform/web/PageRecording.h"

#include "platform/ui/text/TextMeasurer.h"
#include "platform/web/DefaultStyleSheet.h"
#include "platform/web/DrawingRecorder.h"
#include "platform/web/WebDocumentContainer.h"
#include "tests/web/QuietCanvas.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <litehtml/litehtml.h>
#include <sstream>

namespace {

using foundation::Rect;

// Writes down what is drawn on it in an area, one line a shape or text; what only touches the
// area's edges is left out, as text litehtml measured outside it is drawn where its glyphs might
// reach in.
class DrawnShapes : public webtest::QuietCanvas {
public:
    explicit DrawnShapes(Rect area) : area_(area) {}

    void fillRect(Rect rect, foundation::Color color) override { write("rect", rect, color); }
    // Every shape in the path is written as a line of its own, by its rect.
    void fillPath(const ui::Path& path, foundation::Color color, bool) override {
        for (const auto& shape : path.shapes()) {
            write("path", shape.rect, color);
        }
    }
    void fillEllipse(Rect rect, foundation::Color color, ui::Stroke) override {
        write("ellipse", rect, color);
    }
    void drawText(const ui::TextLayout& layout, const ui::Font&, double, foundation::Point origin,
                  foundation::Color color) override {
        for (const auto& line : layout.lines) {
            // Each text line is written at the layout's origin with the line's own width and
            // height.
            write("text " + line.text, {origin, {line.width, line.height}}, color);
        }
    }

    std::vector<std::string> lines;

private:
    void write(const std::string& what, Rect rect, foundation::Color color) {
        // Shapes that reach no more than 1 point into the area are skipped: with the area at y
        // 0..100, a rect spanning 90..101 is written, but one spanning 99.5..120 is not.
        if (rect.maxY() <= area_.minY() + 1 || rect.minY() >= area_.maxY() - 1) {
            return;
        }
        std::ostringstream line;
        // Colour channels are cast to int so they print as numbers, which the inline test searches
        // for.
        line << what << " " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
             << rect.height() << " " << int(color.red) << "," << int(color.green) << ","
             << int(color.blue);
        lines.push_back(line.str());
    }

    Rect area_;
};

// A page laid out at 375 points with the web view's container.
struct LaidOut {
    std::shared_ptr<web::WebDocumentContainer> container =
        std::make_shared<web::WebDocumentContainer>();
    std::shared_ptr<litehtml::document> document;

    explicit LaidOut(const std::string& html) {
        // One litehtml context with the default style sheet is built on first use and shared by
        // every page for the rest of the run.
        static litehtml::context* context = [] {
            auto* made = new litehtml::context();
            made->load_master_stylesheet(web::kDefaultStyleSheet);
            return made;
        }();
        container->setViewportSize({375, 667});
        document = litehtml::document::createFromUTF8(html.c_str(), container.get(), context);
        document->render(375);
    }
};

// Draws any recording or recorder over area onto a fresh DrawnShapes and joins its sorted lines.
std::string drawnIn(const auto& drawing, Rect area) {
    DrawnShapes canvas(area);
    drawing.draw(canvas, area);
    // Sorting makes the comparison blind to drawing order.
    std::sort(canvas.lines.begin(), canvas.lines.end());
    std::string all;
    for (const auto& line : canvas.lines) {
        all += line + "\n";
    }
    return all;
}

// A band of a page recorded on its own draws what the page draws there when litehtml goes
// through every element of it: nothing is passed over that draws in the band, wherever litehtml
// places it.
TEST(PageRecordingTest, ABandDrawsWhatTheWholePageDrawsThere) {
    const std::string filler = "<div style=\"height: 4000px\"></div>";
    std::string many;
    // Forty 100-point coloured rows come before the absolutely placed paragraph in the same
    // relative parent.
    for (int i = 0; i < 40; ++i) {
        many += "<div style=\"height: 100px; background: #0a0\">行" + std::to_string(i) + "</div>";
    }
    const struct Case {
        const char* name;
        std::string html;
    } cases[] = {
        {"placed far below its parent",
         "<div style=\"position: relative; height: 10px\"><p style=\"position: absolute; top: "
         "5000px\">远</p></div>" +
             filler + filler},
        {"moved far down from its place",
         "<p style=\"position: relative; top: 5000px; background: #f00\">移</p>" + filler + filler},
        {"pulled up by a margin",
         filler + filler + "<div><p style=\"margin-top: -5000px; background: #00f\">上</p></div>"},
        {"floating out of an empty parent",
         "<div style=\"height: 0\"><div style=\"float: left; height: 5000px; width: 50px; "
         "background: #ff0\">浮</div></div>" +
             filler + filler},
        {"fixed deep in the page",
         filler +
             "<div><div style=\"position: fixed; top: 10px; background: #0ff\">固</div>"
             "</div>" +
             filler},
        {"clipped by its parent",
         filler +
             "<div style=\"overflow: hidden; height: 50px\"><div style=\"height: 5000px; "
             "background: #f0f\">裁</div></div>" +
             filler},
        {"in a table",
         filler +
             "<table><tr><td>一</td><td style=\"height: 3000px; background: #888\">二</td>"
             "</tr><tr><td>三</td></tr></table>" +
             filler},
        {"in rows a style sheet makes",
         filler +
             "<div style=\"display: table\"><div style=\"display: table-row\"><div "
             "style=\"display: table-cell; height: 3000px\">格</div></div></div>" +
             filler},
        {"before and after content",
         "<style>p::before { content: \"前\"; } p::after { content: \"后\"; display: block; "
         "height: 3000px; background: #123 }</style>" +
             filler + "<p>中</p>" + filler},
        {"among many, one placed first",
         "<div style=\"position: relative\">" + many +
             "<p style=\"position: absolute; top: 0; background: #321\">头</p></div>" + filler},
        {"list items", filler + "<ol><li>一</li><li>二</li><li>三</li></ol>" + filler},
        {"links", filler + "<a href=\"/a\" style=\"display: block; height: 3000px\">链</a>" +
                      "<p><a href=\"/b\">内</a></p>" + filler},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOut page(c.html);
        // What litehtml draws going through every element.
        web::DrawingRecorder whole({-1e9, -1e9, 2e9, 2e9});
        page.container->beginDrawing(whole);
        // The recorder goes to litehtml as its opaque device-context handle, between beginDrawing
        // and endDrawing on the container.
        page.document->draw(reinterpret_cast<litehtml::uint_ptr>(&whole), 0, 0, nullptr);
        page.container->endDrawing();

        // Made with a one-point area, then recorded again for each band below.
        web::PageRecording recording(*page.document, *page.container, {0, 0, 375, 1});
        // Integer division: a page 4.5 bands tall gives 4, and the loop then covers bands 4 down
        // to 0, five in all.
        const int bands = page.document->height() / static_cast<int>(web::PageRecording::kBand);
        ASSERT_GE(bands, 4);
        // From the bottom up, each band recorded apart.
        for (int band = bands; band >= 0; --band) {
            SCOPED_TRACE(band);
            const Rect area{0, band * web::PageRecording::kBand, 375, web::PageRecording::kBand};
            recording.record(*page.document, *page.container, area);
            EXPECT_EQ(drawnIn(recording, area), drawnIn(whole, area));
            // Links are compared at x 20 every 7 points down the band.
            for (double y = area.minY(); y < area.maxY(); y += 7) {
                EXPECT_EQ(recording.linkAt({20, y}), whole.linkAt({20, y})) << y;
            }
        }
    }
}

// Inline elements draw their backgrounds and borders; those without draw nothing of their own.
TEST(PageRecordingTest, InlineElementsDrawTheirBackgroundsAndBorders) {
    LaidOut page("<p><span style=\"background: #ff0\">黄</span> <b style=\"border: 2px solid "
                 "#0f0\">框</b> <a href=\"/x\" style=\"background: #00f\">链</a> <i>斜</i></p>");
    web::PageRecording recording(*page.document, *page.container, {0, 0, 375, 667});
    const std::string drawn = drawnIn(recording, {0, 0, 375, 667});
    // The three colours as write prints them: the span's yellow background, the bold's green
    // border and the link's blue background; the italic draws nothing to look for.
    for (const char* colour : {"255,255,0", "0,255,0", "0,0,255"}) {
        EXPECT_NE(drawn.find(colour), std::string::npos) << colour << "\n" << drawn;
    }
}

// A page is recorded with its drawing and its links; once it is left, nothing more is recorded.
TEST(PageRecordingTest, APageLeftIsRecordedNoFurther) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "shown");
        LaidOut page(R"(<body style="margin:0"><a href="/x" style="display:block;height:100px;)"
                     R"(background:#eee">链接</a><ul><li>文字</li></ul></body>)");
        if (left) {
            // Cancelled before recording, the page must give no calls and no links.
            page.container->cancel();
        }
        const web::PageRecording recording(*page.document, *page.container, {0, 0, 375, 667});
        EXPECT_EQ(recording.calls() == 0, left);
        // (5, 50) lies in the 100-point block link, as the body has no margin.
        EXPECT_EQ(recording.linkAt({5, 50}) == nullptr, left);
    }
}

} // namespace
