#include "platform/web/LayoutNesting.h"

#include "platform/web/PageSource.h"

#include <cstdint>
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

struct Node {
    litehtml::element* element;
    // Its parent's index, -1 for the root.
    int parent;
    // The depths of the elements it holds, itself included.
    std::int64_t depths;
    // The tables it is in, how many times it is laid out, and whether the table whose parts it
    // may be is laid out as a block.
    int tables = 0;
    long layouts = 1;
    bool inBlockTable = false;
};

// The document's elements, each after its parent.
std::vector<Node> inDocumentOrder(const litehtml::element::ptr& root) {
    std::vector<Node> nodes;
    std::vector<std::pair<litehtml::element*, int>> stack{{root.get(), -1}};
    while (!stack.empty()) {
        const auto [element, parent] = stack.back();
        stack.pop_back();
        const int depth = parent < 0 ? 1 : static_cast<int>(nodes[parent].depths) + 1;
        nodes.push_back({element, parent, depth});
        for (std::size_t i = element->get_children_count(); i > 0; --i) {
            stack.emplace_back(element->get_child(static_cast<int>(i - 1)).get(),
                               static_cast<int>(nodes.size()) - 1);
        }
    }
    return nodes;
}

} // namespace

void LayoutNesting::bound(const litehtml::element::ptr& root) {
    auto nodes = inDocumentOrder(root);
    // Each node's own depth is all it holds until its children's are added, last ones first.
    for (std::size_t i = nodes.size(); i > 1; --i) {
        nodes[nodes[i - 1].parent].depths += nodes[i - 1].depths;
    }
    std::int64_t work = nodes.empty() ? 0 : nodes.front().depths;
    for (auto& node : nodes) {
        if (node.parent >= 0) {
            const Node& parent = nodes[node.parent];
            node.tables = parent.tables;
            node.layouts = parent.layouts;
            node.inBlockTable = parent.inBlockTable;
        }
        // Whether laying what the node holds out `times` times over keeps within the bounds; if
        // so, it is counted.
        auto multiplied = [&](long times) {
            const std::int64_t more = node.layouts * (times - 1) * node.depths;
            if (node.layouts * times > kMaxLayouts || work + more > kMaxLayoutWork) {
                return false;
            }
            work += more;
            node.layouts *= times;
            return true;
        };
        auto* tag = dynamic_cast<litehtml::html_tag*>(node.element);
        const auto display = node.element->get_display();
        const bool floats = node.element->get_float() != litehtml::float_none;
        bool asBlock = false;
        if (isTable(display)) {
            ++node.tables;
            node.inBlockTable = node.tables > PageSource::kMaxTableNesting || !multiplied(3);
            asBlock = node.inBlockTable;
        } else if (isTablePart(display)) {
            asBlock = node.inBlockTable;
        } else if (display == litehtml::display_inline_block && !floats) {
            asBlock = !multiplied(2);
        }
        const bool inFlow = floats && !multiplied(2);
        if (tag && asBlock) {
            tag->*LayoutOf::display = litehtml::display_block;
        }
        if (tag && inFlow) {
            tag->*LayoutOf::floating = litehtml::float_none;
        }
    }
}

} // namespace web
