#include "platform/web/TableNesting.h"

#include "platform/web/PageSource.h"

#include <utility>
#include <vector>

namespace ui {

namespace {

// litehtml keeps an element's display to itself once its styles are read; the display a
// document's tables are laid out by is set through this.
struct DisplayOf : litehtml::html_tag {
    static constexpr auto member = &DisplayOf::m_display;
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

void TableNesting::bound(const litehtml::element::ptr& root) {
    // Each element with the tables it is in, itself included.
    std::vector<std::pair<litehtml::element::ptr, int>> stack{{root, 0}};
    while (!stack.empty()) {
        auto [element, tables] = std::move(stack.back());
        stack.pop_back();
        const auto display = element->get_display();
        tables += isTable(display) ? 1 : 0;
        if (tables > PageSource::kMaxTableNesting) {
            if (auto* tag = dynamic_cast<litehtml::html_tag*>(element.get())) {
                tag->*DisplayOf::member = asBlock(display);
            }
        }
        for (std::size_t i = 0; i < element->get_children_count(); ++i) {
            stack.emplace_back(element->get_child(static_cast<int>(i)), tables);
        }
    }
}

} // namespace ui
