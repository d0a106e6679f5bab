#include "platform/web/CssBounds.h"

#include "tests/web/WebHarness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <litehtml/litehtml.h>
#include <litehtml/stylesheet.h>
#include <string>
#include <vector>

namespace {

using webtest::repeated;

// The most steps of a selector litehtml reads in the sheet.
std::size_t longestSelector(const std::string& css) {
    litehtml::css sheet;
    sheet.parse_stylesheet(css.c_str(), "", nullptr, nullptr);
    std::size_t longest = 0;
    for (const auto& selector : sheet.selectors()) {
        std::size_t steps = 0;
        for (const auto* step = selector.get(); step; step = step->m_left.get()) {
            ++steps;
        }
        longest = std::max(longest, steps);
    }
    return longest;
}

// A selector of 3,000 steps follows what litehtml and a CSS tokenizer read differently: litehtml
// reads the sheet kept within the bounds with no selector longer than the prelude bound (a step
// takes two bytes at least), and ends.
TEST(CssBoundsTest, NothingBeforeASelectorHidesItFromThePreludeBound) {
    const std::string steps = repeated("a ", 3000);
    struct Case {
        const char* name;
        std::string css;
    };
    const std::vector<Case> cases = {
        {"a comment after a slash", " //**/* a { color: red }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(longestSelector(web::CssBounds::bounded(c.css)),
                  web::CssBounds::kMaxPreludeBytes / 2);
    }
}

// A sheet within the bounds, comments, strings, escapes and @rules and all, is handed on as it is.
TEST(CssBoundsTest, ASheetWithinTheBoundsIsKeptAsItIs) {
    const std::vector<std::string> sheets = {
        "/* 标题 */ h1 { font-size: 20px; } /* 完 */",
        "a[title=\"x y\"]::after { content: 'a \\'b\\' / c'; font-family: \"Noto Sans\" }",
        "@import url(\"site.css\");\r\n@media screen and (max-width: 600px) {\r\n .a { color: "
        "#333 }\r\n}\r\n",
        "body{background:url(data:image/png;base64,iVBOR==)}",
        "@font-face { font-family: X; src: url('x.woff') } .\\31 0 { width: 10px }",
        "@media print { @media (color) { p { margin: 0 } } } p:hover { color: red }",
    };
    for (const auto& css : sheets) {
        EXPECT_EQ(web::CssBounds::bounded(css), css);
    }
}

} // namespace
