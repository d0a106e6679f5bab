#include "platform/web/LayoutNesting.h"

#include "platform/web/PageSource.h"

#include <vector>

namespace web {

namespace {

// litehtml keeps an element's display and float to itself once its styles are read; what a
// document is laid out by is set through these.
struct LayoutOf : litehtml::html_tag {
    static constexpr auto display = &LayoutOf::m_display;
    static constexpr auto floating = &LayoutOf::m_float;
};

bool isTable(litehtml::style_display display) {
    return display == litehtml::display_table || display == litehtml::display_inline_table;
}

bool isTablePart(litehtml::style_display display) {
    switch (display) {
    case litehtml::display_table_caption:
    case litehtml::display_table_cell:
    case litehtml::display_table_column:
    case litehtml::display_table_column_group:
    case litehtml::display_table_footer_group:
    case litehtml::display_table_header_group:
    case litehtml::display_table_row:
    case litehtml::display_table_row_group:
        return true;
    default:
        return false;
    }
}

} // namespace

void LayoutNesting::bound(const litehtml::element::ptr& root) {
    struct Visit {
        litehtml::element::ptr element;
        // The tables it is in, and how many times it is laid out.
        int tables;
        long layouts;
        // Whether the table whose parts it may be is laid out as a block.
        bool inBlockTable;
    };
    std::vector<Visit> stack{{root, 0, 1, false}};
    while (!stack.empty()) {
        auto [element, tables, layouts, inBlockTable] = std::move(stack.back());
        stack.pop_back();
        auto* tag = dynamic_cast<litehtml::html_tag*>(element.get());
        const auto display = element->get_display();
        const bool floats = element->get_float() != litehtml::float_none;
        bool asBlock = false;
        if (isTable(display)) {
            ++tables;
            inBlockTable = tables > PageSource::kMaxTableNesting || layouts * 3 > kMaxLayouts;
            asBlock = inBlockTable;
            layouts *= asBlock ? 1 : 3;
        } else if (isTablePart(display)) {
            asBlock = inBlockTable;
        } else if (display == litehtml::display_inline_block && !floats) {
            asBlock = layouts * 2 > kMaxLayouts;
            layouts *= asBlock ? 1 : 2;
        }
        bool inFlow = false;
        if (floats) {
            inFlow = layouts * 2 > kMaxLayouts;
            layouts *= inFlow ? 1 : 2;
        }
        if (tag && asBlock) {
            tag->*LayoutOf::display = litehtml::display_block;
        }
        if (tag && inFlow) {
            tag->*LayoutOf::floating = litehtml::float_none;
        }
        for (std::size_t i = 0; i < element->get_children_count(); ++i) {
            stack.push_back(
                {element->get_child(static_cast<int>(i)), tables, layouts, inBlockTable});
        }
    }
}

} // namespace web
