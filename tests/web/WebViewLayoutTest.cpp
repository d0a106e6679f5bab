/*
 * Loads pages from the harness's test server into its web view and checks how they lay out and
 * paint: wrapping at two widths, the old drawing kept while a new layout runs on the worker,
 * drawing limited to what a window shows, font choice, colour emoji, a heading's rule colour and
 * table row heights. Each test sets a reply, sizes the web view and loads the URL. It then either
 * draws the document view, the first subview of the web view's scroll view, into a TextRecorder to
 * read text runs with their positions and fonts, or renders the window to an image and reads
 * pixels. Tests compare height() with widths and run positions as the page's laid-out height.
 */
#include "platform/render/Renderer.h"
#include "platform/render/TreeDump.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextMeasurer.h"
#include "tests/support/ColouredPixels.h"
#include "tests/support/Snapshot.h"
#include "tests/web/TextRecorder.h"
#include "tests/web/WebHarness.h"

#include <QColor>
#include <cstdlib>
#include <gmock/gmock.h>
#include <map>
#include <set>

namespace {

using webtest::page;
using webtest::TextRecorder;

// Builds twelve copies of a mixed Chinese and Latin paragraph, a heading with a coloured bottom
// border, a styled box holding two lists, and a link; the wrapping, redrawing and painting tests
// share it.
std::string article() {
    std::string paragraph;
    for (int i = 0; i < 12; ++i) {
        paragraph += "新区的雕塑立在杂草中间，路过的人都停下来看。2026年的城市生活应用QRV支持"
                     "mixed Chinese and English wrapping，像浏览器一样换行。";
    }
    return "<html><head><title>换行</title><style>body { font-size: 17px; color: #333; } "
           "h1 { color: #00c8e8; border-bottom: 2px solid #00c8e8; } "
           ".box { background: #eeeeee; border: 1px solid #888; border-radius: 8px; "
           "padding: 8px; }</style></head><body><h1>城市新闻</h1><p>" +
           paragraph +
           "</p><div class=\"box\"><ul><li>第一条 first</li><li>第二条 second</li></ul>"
           "<ol><li>一</li><li>二</li></ol></div><a href=\"/x\">链接 link</a></body></html>";
}

// Adds nothing: server, webView, window, recorder, load, height and awaitOutsideWork all come from
// WebHarness.
class WebViewLayoutTest : public webtest::WebHarness {};

TEST_F(WebViewLayoutTest, ChineseAndMixedTextWrapsInsideTheWidth) {
    server.setReply("/article", page(article()));
    load(server.url("/article"));
    // The load must report exactly one start and one finish, in that order.
    ASSERT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
    const std::string tree = render::dumpTree(*webView);
    // The dump's first line must show the 375-wide, zero-high frame, the URL and the laid-out
    // height.
    EXPECT_TRUE(tree.starts_with("WebView (0,0,375,0) " + server.url("/article") + " height " +
                                 std::to_string(static_cast<int>(height())) + "\n"))
        << tree;

    // Keyed by width so the two layouts can be compared after the loop.
    std::map<double, double> heights;
    for (double width : {375.0, 414.0}) {
        SCOPED_TRACE(width);
        // Known while the view is 0 high, once laid out on the worker.
        webView->setFrame({0, 0, width, 0});
        // Waits for the worker's layout at the new width before height() is read.
        awaitOutsideWork();
        heights[width] = height();
        EXPECT_EQ(webView->scrollView()->contentSize().width, width);

        // A tall frame gives the view room to draw before its text is recorded.
        webView->setFrame({0, 0, width, 4000});
        TextRecorder canvas;
        webView->scrollView()->subviews().front()->draw(canvas);
        ASSERT_FALSE(canvas.runs.empty());
        // Runs sharing a baseline y form one line; sorting each line by left then gives the run
        // that starts it.
        std::map<double, std::vector<TextRecorder::Run>> lines;
        for (const auto& run : canvas.runs) {
            EXPECT_LE(run.right, width + 0.5) << run.text;
            EXPECT_GE(run.left, 0) << run.text;
            lines[run.y].push_back(run);
        }
        EXPECT_GT(lines.size(), 10u);
        for (auto& [y, runs] : lines) {
            std::sort(runs.begin(), runs.end(),
                      [](const auto& a, const auto& b) { return a.left < b.left; });
            // Closing punctuation never starts a line, and Latin words stay whole.
            EXPECT_FALSE(runs.front().text.starts_with("，")) << y;
            EXPECT_FALSE(runs.front().text.starts_with("。")) << y;
            for (const auto& run : runs) {
                // A run holding "mix" must hold the whole "mixed", so the word is never split
                // across two lines.
                if (run.text.find("mix") != std::string::npos) {
                    EXPECT_NE(run.text.find("mixed"), std::string::npos) << run.text;
                }
            }
        }
    }
    // The narrower view wraps into more lines, so its page must be taller.
    EXPECT_GT(heights[375], heights[414]);
    EXPECT_GT(heights[414], 300);
}

// While the page is laid out again on the worker, the view shows what it drew last, unchanged,
// until the new layout is in.
TEST_F(WebViewLayoutTest, APageLaidOutAgainShowsItsLastDrawingMeanwhile) {
    server.setReply("/article", page(article()));
    webView->setFrame({0, 0, 375, 4000});
    load(server.url("/article"));
    auto document = webView->scrollView()->subviews().front();
    // Records text with its right edge, so a run that moved counts as different even when its text
    // is the same.
    auto texts = [&] {
        TextRecorder canvas;
        document->draw(canvas);
        std::vector<std::pair<std::string, double>> drawn;
        for (const auto& run : canvas.runs) {
            drawn.emplace_back(run.text, run.right);
        }
        return drawn;
    };
    const auto before = texts();
    ASSERT_FALSE(before.empty());
    webView->setFrame({0, 0, 250, 4000});
    // The last drawing, of what the narrower view shows.
    const auto meanwhile = texts();
    ASSERT_FALSE(meanwhile.empty());
    for (const auto& run : meanwhile) {
        // Every run drawn at 250 must match a run from the 375 drawing in both text and right
        // edge, showing that the old layout is reused until the worker finishes.
        EXPECT_THAT(before, testing::Contains(run));
    }
    awaitOutsideWork();
    const auto after = texts();
    ASSERT_FALSE(after.empty());
    // Once the worker is done, the drawing must differ from the 375-wide one.
    EXPECT_NE(after, before);
}

// A page shown at its full height in a scroll view, as the article screen shows it, draws only the
// paragraphs the window shows.
TEST_F(WebViewLayoutTest, APageAsTallAsItsTextDrawsOnlyWhatTheWindowShows) {
    // Two thousand paragraphs make the page far taller than the 667-point window.
    std::string body;
    for (int i = 0; i < 2000; ++i) {
        body += "<p>第" + std::to_string(i) + "段</p>";
    }
    server.setReply("/long", page(body));
    auto outer = std::make_shared<ui::ScrollView>(foundation::Rect{0, 0, 375, 667});
    window->addSubview(outer);
    outer->addSubview(webView);
    webView->setFrame({0, 0, 375, 667});
    load(server.url("/long"));
    // After the load, the web view is made as tall as its page, so the outer scroll view does the
    // scrolling.
    webView->setFrame({0, 0, 375, height()});
    outer->setContentSize({375, height()});
    // Scrolls to the middle, where paragraph 1000 of 2000 lies.
    outer->setContentOffset({0, height() / 2});
    TextRecorder canvas;
    webView->scrollView()->subviews().front()->draw(canvas);
    std::set<std::string> numbers;
    for (const auto& run : canvas.runs) {
        // Drops the two fixed characters so that only paragraph numbers are collected.
        if (run.text != "第" && run.text != "段") {
            numbers.insert(run.text);
        }
    }
    EXPECT_THAT(numbers, testing::Contains("1000"));
    // About twenty paragraphs fill 667 points.
    EXPECT_LT(numbers.size(), 40U);
}

TEST_F(WebViewLayoutTest, FontsFollowFamilySizeWeightAndStyle) {
    server.setReply("/fonts", page(R"(<p style="font-size: 20px">大</p><pre>等宽</pre>
        <p style="font-family: Courier New, serif">代码</p><em>斜体</em><b>粗体</b>
        <span style="font-family: serif">衬线</span>)"));
    webView->setFrame({0, 0, 375, 600});
    load(server.url("/fonts"));
    TextRecorder canvas;
    webView->scrollView()->subviews().front()->draw(canvas);
    std::map<std::string, ui::Font> fonts;
    for (const auto& run : canvas.runs) {
        // Keyed by run text; a later run with the same text replaces an earlier one. The cases
        // look up single characters, so each must be drawn as a run of its own.
        fonts[run.text] = run.font;
    }
    using ui::FontFamily;
    using ui::FontWeight;
    struct Case {
        std::string text;
        ui::Font font;
    };
    // Unstyled text is expected at 16; Courier New is expected to give Monospace, while serif is
    // expected to stay System.
    const std::vector<Case> cases = {
        {"大", {20, FontWeight::Regular, FontFamily::System, false}},
        {"等", {16, FontWeight::Regular, FontFamily::Monospace, false}},
        {"代", {16, FontWeight::Regular, FontFamily::Monospace, false}},
        {"斜", {16, FontWeight::Regular, FontFamily::System, true}},
        {"粗", {16, FontWeight::Bold, FontFamily::System, false}},
        {"衬", {16, FontWeight::Regular, FontFamily::System, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(fonts.contains(c.text));
        EXPECT_TRUE(fonts[c.text] == c.font);
    }
}

TEST_F(WebViewLayoutTest, EmojiShowInColour) {
    server.setReply("/emoji", page("<html><body><p>表情😀❤️✌️</p></body></html>"));
    webView->setFrame({0, 0, 375, 100});
    window->setBackgroundColor(foundation::Color::white());
    load(server.url("/emoji"));
    window->layoutIfNeeded();
    render::Renderer renderer;
    QImage image = renderer.render(*window, 2);
    // Most of three squares about 16 points a side, the page's text being black.
    EXPECT_GT(testsupport::colouredPixels(image), 3 * 16 * 16 * 4 / 2);
}

// Paints the page at scale 2; with QRV_SNAPSHOT_DIR set, writes it there as web-article.png.
TEST_F(WebViewLayoutTest, PaintsThePage) {
    server.setReply("/article", page(article()));
    webView->setFrame({0, 0, 375, 667});
    load(server.url("/article"));
    window->layoutIfNeeded();
    render::Renderer renderer;
    QImage image = renderer.render(*window, 2);
    // The heading's rule in its colour, 2 points under the heading's text.
    bool rule = false;
    // Scans the pixel column at x 200, which is 100 points at scale 2, down to 240 pixels (120
    // points), stopping at the first match.
    for (int y = 0; y < 2 * 120 && !rule; ++y) {
        // QColor(0, 200, 232) is the heading's #00c8e8 from the stylesheet.
        rule = image.pixelColor(2 * 100, y).rgb() == QColor(0, 200, 232).rgb();
    }
    EXPECT_TRUE(rule);
    testsupport::writeSnapshot(image, "web-article.png");
}

} // namespace

// A row is as high as its highest cell: a cell's height is the least it is high, and text that
// wraps past it pushes what follows the table down.
TEST_F(WebViewLayoutTest, TableRowsAreAsHighAsTheirHighestCell) {
    const std::string text = "一段很长的文字在表格的单元格里换行，换了一行又一行，一直写到第四行"
                             "为止还没有写完，所以再写一些字，让它再长一点。";
    struct Case {
        const char* name;
        std::string cell;
        double afterAtLeast; // the baseline of the text after the table
    };
    // Cases with 0 set no floor beyond the cell-line check; the last cell is 200 high with a
    // single character, so the text after it must be at or below 200.
    const std::vector<Case> cases = {
        {"a styled height the text passes", "<td style='height:40px'>" + text + "</td>", 0},
        {"a height attribute the text passes", "<td height=40>" + text + "</td>", 0},
        {"a header cell the text passes", "<th style='height:40px'>" + text + "</th>", 0},
        {"a height over the text", "<td style='height:200px'>短</td>", 200},
    };
    webView->setFrame({0, 0, 375, 2000});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero margins and cellspacing make run positions measure from the table's top.
        server.setReply("/table", page("<body style='margin:0'><table cellspacing=0><tr>" + c.cell +
                                       "<td>side</td></tr></table><p style='margin:0'>after</p>"
                                       "</body>"));
        // Clears the events left by the previous case's load.
        recorder->events.clear();
        load(server.url("/table"));
        TextRecorder canvas;
        webView->scrollView()->subviews().front()->draw(canvas);
        double after = 0;
        std::set<double> cellLines;
        // Every run that is neither "after" nor "side" belongs to the first cell, so cellLines
        // holds that cell's baselines, and its last element is the lowest one.
        for (const auto& run : canvas.runs) {
            if (run.text == "after") {
                after = run.y;
            } else if (run.text != "side") {
                cellLines.insert(run.y);
            }
        }
        ASSERT_FALSE(cellLines.empty());
        // Below the cell's last line by at least a line's height less its descent.
        EXPECT_GT(after, *cellLines.rbegin() + 12);
        EXPECT_GE(after, c.afterAtLeast);
        // The page's height must reach at least the baseline of the text after the table.
        EXPECT_GE(height(), after);
    }
}
