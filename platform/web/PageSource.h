#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

// A page's HTML made safe to hand to litehtml, and the style sheets it asks for. NUL bytes
// become U+FFFD; elements nest at most kMaxDepth deep, deeper ones placed as siblings after the
// deepest, as browsers' parsers place them; tables nest at most kMaxTableNesting deep, deeper
// ones laid out as blocks; inline elements nest at most kMaxInlineNesting deep, deeper ones
// folded into the run around them; past kMaxElements elements the rest is text; <style> blocks
// keep within CssBounds.
class PageSource {
public:
    // The nesting browsers' parsers allow.
    static constexpr int kMaxDepth = 512;
    // litehtml lays a table's cells out three times: its time triples with each level.
    static constexpr int kMaxTableNesting = 4;
    // litehtml gathers an inline element's boxes from every level inside it, each time it is
    // drawn or laid out: inline elements nested deeper are written without their tags.
    static constexpr int kMaxInlineNesting = 16;
    // Elements a page is made of at most: those past it are written without their tags, their
    // text kept.
    static constexpr int kMaxElements = 200000;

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
