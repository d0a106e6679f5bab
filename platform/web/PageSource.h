#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// A page's HTML made safe to hand to litehtml, and the style sheets it asks for. NUL bytes
// become U+FFFD; elements nest at most kMaxDepth deep, deeper ones placed as siblings after the
// deepest, as browsers' parsers place them; tables nest at most kMaxTableNesting deep, deeper
// ones laid out as blocks, as are tables past kMaxTableCells or kMaxTableCellRows; inline elements
// nest at most kMaxInlineNesting deep, deeper ones folded into the run around them; past
// kMaxElements elements, or kMaxElementDepths, the rest is text, and past kMaxWhiteSpace each run
// of white space is one space; <style> blocks keep within CssBounds.
class PageSource {
public:
    // The nesting browsers' parsers allow.
    static constexpr int kMaxDepth = 512;
    // litehtml lays a table's cells out three times: its time triples with each level.
    static constexpr int kMaxTableNesting = 4;
    // litehtml gathers an inline element's boxes from every level inside it, each time it is
    // drawn or laid out: inline elements nested deeper are written without their tags.
    static constexpr int kMaxInlineNesting = 16;
    // Elements a page is made of at most, and the sum of their depths (litehtml looks up each
    // element's inherited styles through all the elements it is in): those past either are
    // written without their tags, their text kept.
    static constexpr int kMaxElements = 100000;
    static constexpr std::int64_t kMaxElementDepths = 2000000;
    // Characters of white space between elements (litehtml makes an element of each): past them,
    // each run of white space is written as one space.
    static constexpr std::size_t kMaxWhiteSpace = 100000;
    // Cells of the grids of a page's tables (each table's rows times its columns, colspans
    // included), and those cells each counted as many times as its table has rows (litehtml
    // places a cell after looking at each row above it): tables past either are laid out as
    // blocks.
    static constexpr std::size_t kMaxTableCells = 1000000;
    static constexpr std::size_t kMaxTableCellRows = 500000000;
    // Start tags a page is parsed with: the parser adds elements of its own, and inline elements
    // nested too deep make none. Those past it are written as text before the page is parsed.
    static constexpr int kMaxParsedTags = 2 * kMaxElements;

    // A style sheet the page links, or one its <style> blocks import, with the <base> address in
    // effect where it is asked for (empty without one).
    struct SheetLink {
        std::string href;
        std::string base;
        friend bool operator==(const SheetLink&, const SheetLink&) = default;
    };

    static PageSource parse(std::string html);
    // Text written as HTML that shows it as it is.
    static std::string escaped(std::string_view text);
    // The text with each NUL byte replaced by U+FFFD.
    static std::string withoutNuls(std::string text);

    // What litehtml is given.
    const std::string& html() const { return html_; }
    // Sheets in document order.
    const std::vector<SheetLink>& sheets() const { return sheets_; }
    // The deepest element's nesting in html(), <html> being 1.
    int depth() const { return depth_; }

private:
    std::string html_;
    std::vector<SheetLink> sheets_;
    int depth_ = 0;
};

} // namespace web
