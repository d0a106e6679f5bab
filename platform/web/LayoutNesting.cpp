#include "platform/web/LayoutNesting.h"

#include "platform/web/PageSource.h"

#include <vector>

namespace ui {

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

// What a table or a part of one is laid out as once it is a block.
litehtml::style_display asBlock(litehtml::style_display display) {
    switch (display) {
    case litehtml::display_inline_table:
        return litehtml::display_inline_block;
    case litehtml::display_table:
    case litehtml::display_table_caption:
    case litehtml::display_table_cell:
    case litehtml::display_table_column:
    case litehtml::display_table_column_group:
    case litehtml::display_table_footer_group:
    case litehtml::display_table_header_group:
    case litehtml::display_table_row:
    case litehtml::display_table_row_group:
        return litehtml::display_block;
    default:
        return display;
    }
}

} // namespace

void LayoutNesting::bound(const litehtml::element::ptr& root) {
    // Each element with the tables and floats it is in, itself included.
    struct Visit {
        litehtml::element::ptr element;
        int tables;
        int floats;
    };
    std::vector<Visit> stack{{root, 0, 0}};
    while (!stack.empty()) {
        auto [element, tables, floats] = std::move(stack.back());
        stack.pop_back();
        const auto display = element->get_display();
        tables += isTable(display) ? 1 : 0;
        floats += element->get_float() != litehtml::float_none ? 1 : 0;
        if (auto* tag = dynamic_cast<litehtml::html_tag*>(element.get())) {
            if (tables > PageSource::kMaxTableNesting) {
                tag->*LayoutOf::display = asBlock(display);
            }
            if (floats > kMaxFloatNesting) {
                tag->*LayoutOf::floating = litehtml::float_none;
            }
        }
        for (std::size_t i = 0; i < element->get_children_count(); ++i) {
            stack.push_back({element->get_child(static_cast<int>(i)), tables, floats});
        }
    }
}

} // namespace ui
