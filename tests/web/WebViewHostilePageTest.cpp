#include "platform/web/LayoutNesting.h"
#include "platform/web/PageSource.h"
#include "platform/web/StackingLevels.h"
#include "platform/web/WebDocumentContainer.h"
#include "platform/web/WebDocumentView.h"
#include "tests/support/HeapInUse.h"
#include "tests/web/WebHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <litehtml/litehtml.h>
#include <map>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

namespace {

using webtest::page;
using webtest::repeated;

class WebViewHostilePageTest : public webtest::WebHarness {
protected:
    // The document shown, null while none.
    std::shared_ptr<litehtml::document> document() const {
        auto view = std::dynamic_pointer_cast<web::WebDocumentView>(
            webView->scrollView()->subviews().front());
        return view ? view->document() : nullptr;
    }
    // How many times each path was asked for.
    std::map<std::string, int> requestCounts() const {
        std::map<std::string, int> counts;
        for (const auto& request : server.requests()) {
            ++counts[request.path];
        }
        return counts;
    }
};

// The most elements that `counts` holds nested in one another.
int nesting(const litehtml::element::ptr& root,
            const std::function<bool(const litehtml::element&)>& counts) {
    int deepest = 0;
    std::vector<std::pair<litehtml::element::ptr, int>> stack{{root, 0}};
    while (!stack.empty()) {
        auto [element, depth] = std::move(stack.back());
        stack.pop_back();
        depth += counts(*element) ? 1 : 0;
        deepest = std::max(deepest, depth);
        for (std::size_t i = 0; i < element->get_children_count(); ++i) {
            stack.emplace_back(element->get_child(static_cast<int>(i)), depth);
        }
    }
    return deepest;
}

// The most elements with a tag, or with that tag, nested in one another.
int tagDepth(const litehtml::element::ptr& root, std::string_view only = {}) {
    return nesting(root, [only](const litehtml::element& element) {
        const char* tag = element.get_tagName();
        return tag && *tag && (only.empty() || only == tag);
    });
}

// Elements nested past what browsers' parsers allow are placed as siblings, tables nested past
// what litehtml lays out in time are laid out as blocks, and inline elements nested past their
// bound are folded into the run around them: the page loads, nested no deeper, and its text is
// all there.
TEST_F(WebViewHostilePageTest, DeeplyNestedElementsStopAtTheNestingBound) {
    struct Case {
        const char* name;
        std::string html;
        // How deep elements nest at most.
        int bound;
    };
    // <html>, <body> and the inline elements.
    constexpr int kInline = web::PageSource::kMaxInlineNesting + 2;
    const std::vector<Case> cases = {
        {"spans", repeated("<span>", 3000) + "<title>深处</title>", kInline + 1},
        {"divs", repeated("<div>", 2000) + "<title>深处</title>", web::PageSource::kMaxDepth},
        {"tables", repeated("<table><tr><td>", 200) + "<title>深处</title>",
         web::PageSource::kMaxDepth},
        {"formatting", repeated("<b><i><u>", 600) + "<p>x<title>深处</title>", kInline + 2},
        {"spans in a link", "<a href=\"/x\">" + repeated("<span>", 100) + "链接", kInline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->events.clear();
        server.setReply("/deep", page(c.html));
        load(server.url("/deep"));
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
        ASSERT_NE(document(), nullptr);
        EXPECT_LE(tagDepth(document()->root()), c.bound);
        EXPECT_GT(tagDepth(document()->root()), c.bound / 2);
        EXPECT_LE(tagDepth(document()->root(), "table"), web::PageSource::kMaxTableNesting);
        if (c.html.find("<title>") != std::string::npos) {
            EXPECT_EQ(webView->title(), "深处");
        }
    }
}

// Elements past a page's budget are written without their tags, their text kept.
TEST_F(WebViewHostilePageTest, ElementsPastThePageBudgetAreItsText) {
    const auto source =
        web::PageSource::parse(repeated("<p>a</p>", web::PageSource::kMaxElements) + "<p>末尾</p>");
    const std::string& html = source.html();
    std::size_t paragraphs = 0;
    for (auto at = html.find("<p>"); at != std::string::npos; at = html.find("<p>", at + 1)) {
        ++paragraphs;
    }
    EXPECT_LT(paragraphs, static_cast<std::size_t>(web::PageSource::kMaxElements));
    EXPECT_NE(html.find("a 末尾"), std::string::npos);
}

// Past the budget of elements, a page's text is handed to litehtml in pieces: a page of 150,000
// words is made of fewer elements than its words and spaces, and its last words are there.
TEST_F(WebViewHostilePageTest, TextPastTheElementBudgetComesInPieces) {
    server.setReply("/words", page(repeated("w ", 150000) + "末尾"));
    load(server.url("/words"));
    ASSERT_NE(document(), nullptr);
    int elements = 0;
    bool last = false;
    std::vector<litehtml::element::ptr> stack{document()->root()};
    while (!stack.empty()) {
        auto element = std::move(stack.back());
        stack.pop_back();
        ++elements;
        litehtml::tstring text;
        element->get_text(text);
        last |= element->get_children_count() == 0 && text.find("尾") != std::string::npos;
        for (std::size_t i = 0; i < element->get_children_count(); ++i) {
            stack.push_back(element->get_child(static_cast<int>(i)));
        }
    }
    EXPECT_LE(elements, web::WebDocumentContainer::kMaxElements + 20000);
    EXPECT_TRUE(last);
}

bool isTable(const litehtml::element& element) {
    return element.get_display() == litehtml::display_table ||
           element.get_display() == litehtml::display_inline_table;
}

// Whether litehtml lays out what is in the element more than once.
bool isLaidOutTwice(const litehtml::element& element) {
    return isTable(element) || element.get_float() != litehtml::float_none ||
           element.get_display() == litehtml::display_inline_block;
}

// Tables that style sheets make, floats and inline blocks, nested deep, are what they are up to
// their bound and blocks in the flow past it: the page is laid out (litehtml's time multiplies
// with each level) and shows every level.
TEST_F(WebViewHostilePageTest, TablesFloatsAndInlineBlocksStopAtTheirNestingBound) {
    struct Case {
        std::string levels;
        bool (*counts)(const litehtml::element&);
        int bound;
    };
    auto nested = [](const char* style, int levels) {
        return repeated(std::string("<div style=\"") + style + "\">层 x ", levels);
    };
    // Twice laid out 8 times over is the bound of 256 layouts.
    constexpr int kTwice = 8;
    static_assert(1 << kTwice == web::LayoutNesting::kMaxLayouts);
    // Each level enough to keep litehtml busy for minutes without the bound.
    const std::vector<Case> cases = {
        {nested("display: table-cell", 30), isTable, web::PageSource::kMaxTableNesting},
        {nested("display: table-row", 30), isTable, web::PageSource::kMaxTableNesting},
        {nested("display: table", 30), isTable, web::PageSource::kMaxTableNesting},
        {nested("display: inline-table", 30), isTable, web::PageSource::kMaxTableNesting},
        {nested("float: left", 80), isLaidOutTwice, kTwice},
        {nested("float: right; display: inline-block", 80), isLaidOutTwice, kTwice},
        {repeated("<div style=\"float: left\">层 x <span style=\"display: inline-block\">y ", 30),
         isLaidOutTwice, kTwice},
        // Three tables lay out 27 times, three floats in them 216 times.
        {nested("display: table-cell", 3) + nested("float: left", 80), isLaidOutTwice, 3 + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases.data());
        recorder->events.clear();
        server.setReply("/nested", page(c.levels + "<title>层</title>"));
        load(server.url("/nested"));
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
        ASSERT_NE(document(), nullptr);
        EXPECT_EQ(nesting(document()->root(), c.counts), c.bound);
        EXPECT_GE(height(), 300);
    }
}

// Tables and floats around much that is nested deep are laid out as blocks and in the flow from
// the inside out once the page's layouts, each counted as many times as its element is nested
// deep, pass their bound: litehtml looks through the elements an element is in at each layout.
TEST_F(WebViewHostilePageTest, TablesAndFloatsAroundADeepPageStopAtTheLayoutWork) {
    const std::string deep = repeated("<div>", 480) + repeated("<p>层</p>", 3500) + "<p>末尾</p>";
    struct Case {
        std::string around;
        bool (*counts)(const litehtml::element&);
        int written;
    };
    const std::vector<Case> cases = {
        {repeated("<table><tr><td>", 4), isTable, 4},
        {repeated("<div style=\"float: left\">", 6), isLaidOutTwice, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        server.setReply("/deep", page(c.around + deep));
        load(server.url("/deep"));
        ASSERT_NE(document(), nullptr);
        const int kept = nesting(document()->root(), c.counts);
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, c.written);
        litehtml::tstring text;
        document()->root()->get_text(text);
        EXPECT_NE(text.find("末尾"), std::string::npos);
    }
}

// Every element of the document, in document order.
std::vector<litehtml::element::ptr> elementsOf(const litehtml::element::ptr& root) {
    std::vector<litehtml::element::ptr> all;
    std::vector<litehtml::element::ptr> stack{root};
    while (!stack.empty()) {
        auto element = std::move(stack.back());
        stack.pop_back();
        for (std::size_t i = element->get_children_count(); i > 0; --i) {
            stack.push_back(element->get_child(static_cast<int>(i - 1)));
        }
        all.push_back(std::move(element));
    }
    return all;
}

// Elements past the page's budget of depths (each counted as deep as it is nested: litehtml looks
// up an element's styles through all the elements it is in) are written as their text.
TEST_F(WebViewHostilePageTest, ElementsPastTheBudgetOfDepthsAreItsText) {
    server.setReply("/deep",
                    page(repeated("<div>", 500) + repeated("<p>段</p>", 6000) + "<p>末尾</p>"));
    load(server.url("/deep"));
    ASSERT_NE(document(), nullptr);
    std::int64_t depths = 0;
    std::string text;
    std::vector<std::pair<litehtml::element::ptr, int>> stack{{document()->root(), 1}};
    while (!stack.empty()) {
        auto [element, depth] = std::move(stack.back());
        stack.pop_back();
        const char* tag = element->get_tagName();
        depths += tag && *tag ? depth : 0;
        if (element->get_children_count() == 0) {
            element->get_text(text);
        }
        for (std::size_t i = element->get_children_count(); i > 0; --i) {
            stack.emplace_back(element->get_child(static_cast<int>(i - 1)), depth + 1);
        }
    }
    EXPECT_LE(depths, web::PageSource::kMaxElementDepths);
    EXPECT_NE(text.find("段 段"), std::string::npos);
    EXPECT_NE(text.find("末尾"), std::string::npos);
}

// Past its bound, a run of white space between elements, of which litehtml makes an element a
// character, is one space.
TEST_F(WebViewHostilePageTest, WhiteSpacePastItsBoundIsOneSpace) {
    const std::string run(web::PageSource::kMaxWhiteSpace + 1, ' ');
    server.setReply("/spaces", page("<b>前</b>" + run + "<b>后</b>" + run + "<b>末</b>"));
    load(server.url("/spaces"));
    ASSERT_NE(document(), nullptr);
    std::size_t spaces = 0;
    std::string text;
    for (const auto& element : elementsOf(document()->root())) {
        if (element->get_children_count() == 0) {
            litehtml::tstring own;
            element->get_text(own);
            spaces += own.find_first_not_of(" ") == std::string::npos ? own.size() : 0;
            text += own;
        }
    }
    EXPECT_LE(spaces, web::PageSource::kMaxWhiteSpace);
    EXPECT_NE(text.find("前 后 末"), std::string::npos);
}

// A page's tables are tables until their grids (rows times columns) pass their bound, or their
// cells times their rows pass theirs (litehtml places a cell after looking at every row above):
// past those, a table is laid out as blocks, its text all there.
TEST_F(WebViewHostilePageTest, TablesPastTheirBoundsAreLaidOutAsBlocks) {
    struct Case {
        const char* name;
        std::string html;
        bool table;
    };
    const std::vector<Case> cases = {
        {"a small table", "<table id=t><tr><td colspan=3>一<tr><td rowspan=2>二<td>三</table>",
         true},
        {"2,000,000 columns", "<table id=t><tr><td colspan=2000000>一</table>", false},
        {"30,000 rows", "<table id=t>" + repeated("<tr><td>一", 30000) + "</table>", false},
        {"past the page's cells",
         repeated("<table><tr><td colspan=400000>一</table>", 2) +
             "<table id=t><tr><td colspan=400000>一</table>",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("/table", page(c.html));
        load(server.url("/table"));
        ASSERT_NE(document(), nullptr);
        const auto all = elementsOf(document()->root());
        const auto found = std::find_if(all.begin(), all.end(), [](const auto& element) {
            const char* id = element->get_attr("id");
            return id && std::string_view(id) == "t";
        });
        ASSERT_NE(found, all.end());
        EXPECT_EQ(isTable(**found), c.table);
        litehtml::tstring text;
        (*found)->get_text(text);
        EXPECT_NE(text.find("一"), std::string::npos);
    }
}

// The process's most resident memory since the count was reset, in megabytes.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stod(line.substr(6)) / 1024;
        }
    }
    return 0;
}

// Pages the client takes (4 MiB at most) of the shapes that cost litehtml most are shown, the
// whole process within 512 MB meanwhile (but under sanitizers, which keep memory of their own).
TEST_F(WebViewHostilePageTest, CostlyPagesShowWithinTheMemoryBound) {
    constexpr std::size_t kPage = 4u << 20;
    struct Case {
        const char* name;
        std::string html;
    };
    const std::vector<Case> cases = {
        {"one-letter paragraphs", repeated("<p>a</p>", kPage / 8)},
        {"white space", "<b>a</b>" + std::string(kPage - 16, ' ') + "<b>b</b>"},
        {"nested tables",
         repeated("<table><tr><td>", 20000) + "格" + repeated("</td></tr></table>", 20000)},
        {"100 rows 100,000 columns wide", "<table>" + repeated("<tr><td colspan=100000>格", 100)},
        {"a row of 3,000 cells over 3,000 rows",
         "<table><tr>" + repeated("<td>格", 3000) + repeated("<tr><td>格", 3000)},
    };
    server.setReply("/blank", page(""));
    auto& loop = foundation::RunLoop::main();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.html.size(), kPage);
        // The page before is left, and freed.
        load(server.url("/blank"));
        awaitOutsideWork();
        std::ofstream("/proc/self/clear_refs") << "5";
        recorder->events.clear();
        server.setReply("/costly", page(c.html));
        webView->loadRequest(server.url("/costly"));
        ASSERT_TRUE(loop.runUntil([&] { return recorder->ended(); }, 120));
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        EXPECT_LT(peakMegabytes(), 512);
#endif
    }
}

// Positioned elements of a page with many distinct z-index values, from style attributes and from
// a style sheet, are drawn in at most kMaxLevels levels above 0 and as many below, in their order
// (litehtml walks a stacking context once a value); a page of a few keeps its values.
TEST_F(WebViewHostilePageTest, DistinctStackingValuesAreFoldedPastTheirBound) {
    constexpr int kLevels = web::StackingLevels::kMaxLevels;
    for (const int values : {kLevels, 500}) {
        SCOPED_TRACE(values);
        std::string css;
        std::string body;
        for (int value = -values; value <= values; ++value) {
            const std::string z = std::to_string(value);
            if (value % 2 == 0) {
                body += "<b id=\"" + z + "\" style=\"position:relative;z-index:" + z + "\">" + z +
                        "</b> ";
            } else {
                css += "#z" + z + " { position: absolute; z-index: " + z + " }\n";
                body += "<i id=\"z" + z + "\">" + z + "</i> ";
            }
        }
        server.setReply("/stacked", page("<style>" + css + "</style>" + body));
        load(server.url("/stacked"));
        ASSERT_NE(document(), nullptr);
        // Each element's value as written, and as it is drawn.
        std::map<int, int> drawnAt;
        std::vector<litehtml::element::ptr> stack{document()->root()};
        while (!stack.empty()) {
            auto element = std::move(stack.back());
            stack.pop_back();
            if (const char* id = element->get_attr("id")) {
                drawnAt[std::stoi(id[0] == 'z' ? id + 1 : id)] = element->get_zindex();
            }
            for (std::size_t i = 0; i < element->get_children_count(); ++i) {
                stack.push_back(element->get_child(static_cast<int>(i)));
            }
        }
        ASSERT_EQ(drawnAt.size(), static_cast<std::size_t>(2 * values + 1));
        std::set<int> below;
        std::set<int> above;
        int last = std::numeric_limits<int>::min();
        for (const auto& [written, drawn] : drawnAt) {
            EXPECT_EQ(drawn < 0, written < 0) << written;
            EXPECT_EQ(drawn > 0, written > 0) << written;
            EXPECT_GE(drawn, last) << written;
            last = drawn;
            if (drawn != 0) {
                (drawn < 0 ? below : above).insert(drawn);
            }
            if (values <= kLevels) {
                EXPECT_EQ(drawn, written);
            }
        }
        EXPECT_LE(below.size(), static_cast<std::size_t>(kLevels));
        EXPECT_LE(above.size(), static_cast<std::size_t>(kLevels));
    }
}

// A NUL byte is shown as U+FFFD, and the page goes on after it.
TEST_F(WebViewHostilePageTest, ANulByteDoesNotEndThePage) {
    server.setReply("/nul", page(std::string("<p>前\0后</p><title>后面</title>", 36)));
    load(server.url("/nul"));
    EXPECT_EQ(webView->title(), "后面");
    EXPECT_EQ(web::PageSource::parse(std::string("a\0b", 3)).html(), "a\xEF\xBF\xBD"
                                                                     "b");
}

// A sheet that imports itself, a cycle of two and a long chain: each sheet is fetched once,
// imports are followed kMaxImportDepth deep, and the rules that came apply.
TEST_F(WebViewHostilePageTest, StyleSheetImportsEndAtCyclesAndAtTheDepthBound) {
    constexpr int kChain = 40;
    server.setReply("/self.css", page("@import url(self.css); #a { height: 100px; }", "text/css"));
    server.setReply("/one.css",
                    page("@import url(\"two.css\"); #b { height: 200px; }", "text/css"));
    server.setReply(
        "/two.css",
        page("/* @import url(none.css); */ @import url( 'one.css' ); #c { height: 300px; }",
             "text/css"));
    for (int i = 1; i <= kChain; ++i) {
        server.setReply("/chain" + std::to_string(i) + ".css",
                        page("@import url(chain" + std::to_string(i + 1) + ".css); #d" +
                                 std::to_string(i) + " { height: 1px; }",
                             "text/css"));
    }
    std::string html = R"(<link rel="stylesheet" href="self.css"><link rel="stylesheet" )"
                       R"(href="one.css"><link rel="stylesheet" href="chain1.css">)"
                       R"(<body style="margin:0"><div id="a"></div><div id="b"></div>)"
                       R"(<div id="c"></div>)";
    for (int i = 1; i <= kChain; ++i) {
        html += "<div id=\"d" + std::to_string(i) + "\"></div>";
    }
    server.setReply("/page", page(html));
    load(server.url("/page"));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
    constexpr int kDepth = web::WebDocumentContainer::kMaxImportDepth;
    EXPECT_EQ(height(), 100 + 200 + 300 + kDepth);
    const auto counts = requestCounts();
    for (const char* sheet : {"/self.css", "/one.css", "/two.css", "/chain1.css"}) {
        EXPECT_EQ(counts.at(sheet), 1) << sheet;
    }
    EXPECT_EQ(counts.at("/chain" + std::to_string(kDepth) + ".css"), 1);
    EXPECT_FALSE(counts.contains("/chain" + std::to_string(kDepth + 1) + ".css"));
}

// An @import that names its sheet by a bare string, in either quotes, applies that sheet.
TEST_F(WebViewHostilePageTest, StyleSheetsImportedByAQuotedAddressApply) {
    server.setReply("/double.css", page("#a { height: 10px; }", "text/css"));
    server.setReply("/single.css", page("#b { height: 20px; }", "text/css"));
    server.setReply("/page",
                    page(R"(<style>@import "double.css"; @import 'single.css';</style>)"
                         R"(<body style="margin:0"><div id="a"></div><div id="b"></div>)"));
    load(server.url("/page"));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(height(), 10 + 20);
}

// Blocks nested past CssBounds::kMaxNesting, and a selector longer than its prelude bound, are
// left out, in a <style> block as in a linked sheet; the rules around them apply.
TEST_F(WebViewHostilePageTest, StyleSheetsNestedTooDeepAreLeftOut) {
    const std::string css = repeated("@media all {", 2000) + "#deep { height: 50px; }" +
                            repeated("}", 2000) + repeated("body ", 3000) +
                            "#long { height: 70px; } #shallow { height: 30px; }";
    const std::string body = R"(<body style="margin:0"><div id="deep"></div><div id="long"></div>)"
                             R"(<div id="shallow"></div></body>)";
    server.setReply("/deep.css", page(css, "text/css"));
    server.setReply("/inline", page("<style>" + css + "</style>" + body));
    server.setReply("/linked", page(R"(<link rel="stylesheet" href="deep.css">)" + body));
    for (const char* path : {"/inline", "/linked"}) {
        SCOPED_TRACE(path);
        recorder->events.clear();
        load(server.url(path));
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
        EXPECT_EQ(height(), 30);
    }
}

// Boxes placed billions of points tall or far off the page, filled and linked, cost what other
// boxes do: the page loads in the memory of a small one.
TEST_F(WebViewHostilePageTest, BoxesHoweverTallOrFarCostWhatOthersDo) {
    std::string html = "<title>高</title><p>正文</p>";
    for (int i = 0; i < 10; ++i) {
        const char* place = i % 2 == 0 ? "top: -1000000000px; height: 2000000000px"
                                       : "top: 1000000000px; height: 20px";
        html += "<a href=\"/x\" style=\"display: block; position: absolute; left: " +
                std::to_string(i * 10) + "px; width: 5px; background: #eee; " + place + "\"></a>";
    }
    server.setReply("/small", page("<title>小</title><p>正文</p>"));
    server.setReply("/tall", page(html));
    webView->setFrame({0, 0, 375, 667});
    load(server.url("/small"));
    awaitOutsideWork();
    const std::int64_t before = testsupport::heapInUse();
    load(server.url("/tall"));
    awaitOutsideWork();
    EXPECT_EQ(webView->title(), "高");
    EXPECT_LT(testsupport::heapInUse() - before, 16 << 20);
}

std::string bigPage(int thousands = 2) {
    return "<title>大</title>" +
           repeated("<p>新区的雕塑立在杂草中间，路过的人都停下来看。mixed Chinese and English "
                    "text，像浏览器一样换行。</p>",
                    thousands * 1000);
}

// While a big page is parsed and laid out, the loop runs other work: a task posted once the
// page's bytes are in runs before the page is shown, and going back from it then leaves it.
TEST_F(WebViewHostilePageTest, TheLoopRunsWhileABigPageIsLaidOut) {
    server.setReply("/small", page("<title>小</title>"));
    server.setReply("/big", page(bigPage()));
    load(server.url("/small"));
    recorder->events.clear();

    bool ranWhileLoading = false;
    bool posted = false;
    webView->addEstimatedProgressObserver([&](double p) {
        if (p >= 0.5 && !std::exchange(posted, true)) {
            foundation::RunLoop::main().post([&] {
                ranWhileLoading = webView->isLoading() && recorder->events.size() == 1;
                webView->goBack();
            });
        }
    });
    webView->loadRequest(server.url("/big"));
    awaitEnd();
    awaitOutsideWork();
    EXPECT_TRUE(ranWhileLoading);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "start", "finish"}));
    EXPECT_EQ(webView->title(), "小");
    EXPECT_FALSE(webView->canGoBack());
}

// A view whose big page is still being laid out goes away at once; nothing is told after, and
// the work handed off it comes back to nothing.
TEST_F(WebViewHostilePageTest, AViewGoesAwayWhileItsPageIsLaidOut) {
    server.setReply("/big", page(bigPage()));
    bool gone = false;
    bool posted = false;
    webView->addEstimatedProgressObserver([&](double p) {
        if (p >= 0.5 && !std::exchange(posted, true)) {
            foundation::RunLoop::main().post([&] {
                gone = webView->isLoading();
                webView->removeFromSuperview();
                webView.reset();
            });
        }
    });
    webView->loadRequest(server.url("/big"));
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return webView == nullptr; }, 20));
    awaitOutsideWork();
    EXPECT_TRUE(gone);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start"}));
}

// A page left while the worker makes it is freed there: its elements go without the main loop
// running, not when the left job comes back to it.
TEST_F(WebViewHostilePageTest, APageLeftWhileLaidOutIsFreedOnTheWorker) {
    server.setReply("/big", page(bigPage(20)));
    webView->loadRequest(server.url("/big"));
    auto& loop = foundation::RunLoop::main();
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (web::WebDocumentContainer::liveElements() == 0 && !recorder->ended() &&
           std::chrono::steady_clock::now() < bound) {
        loop.runUntil([] { return false; }, 0.001);
    }
    ASSERT_FALSE(recorder->ended()) << "the page was laid out before it could be left";
    webView->stopLoading();
    while (web::WebDocumentContainer::liveElements() > 0 &&
           std::chrono::steady_clock::now() < bound) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(web::WebDocumentContainer::liveElements(), 0);
    awaitOutsideWork();
}

} // namespace
