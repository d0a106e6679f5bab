/*
 * Wraps litehtml elements so that drawing a clipped part of a page skips what lies outside it.
 * After each layout, measured() works out an element's ink box from its padding and border box
 * united with where its children draw, and, for many children of a tall element, each child's
 * rows; ink() caches this against the document's layout counter. mayDrawIn() lets draw_children
 * give up on the whole element, onlyDrawingIn() narrows the children to those meeting the clip,
 * and addInk() answers get_redraw_box so that a parent's measure takes in the child's ink.
 */
#include "platform/web/CulledElement.h"

#include "platform/web/WebAnchor.h"

#include <algorithm>
#include <climits>

namespace web {

namespace {

// The children of an element past this many and this tall are looked at before litehtml goes
// through them; fewer cost it less than they cost to look at, and a short element's are drawn
// all or none.
constexpr std::size_t kManyChildren = 16;
constexpr int kTall = 512;
// The box of all of the page, where what an element draws cannot be told.
constexpr int kEverywhere = INT_MIN / 4;

bool isTablePart(litehtml::style_display display) {
    switch (display) {
    case litehtml::display_table:
    case litehtml::display_inline_table:
    case litehtml::display_table_caption:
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

bool isText(litehtml::element& child) {
    return child.get_display() == litehtml::display_inline_text;
}

// Whether litehtml draws an element elsewhere than where it is placed in its parent: against the
// window (a fixed element), or as a table's part, against the table.
bool placedApart(litehtml::element& element) {
    return element.get_element_position() == litehtml::element_position_fixed ||
           isTablePart(element.get_display());
}

void unite(litehtml::position& box, const litehtml::position& other) {
    const int left = std::min(box.left(), other.left());
    const int top = std::min(box.top(), other.top());
    const int right = std::max(box.right(), other.right());
    const int bottom = std::max(box.bottom(), other.bottom());
    box = {left, top, right - left, bottom - top};
}

} // namespace

// The element keeps a reference to `layouts`, so that counter must outlive it.
std::shared_ptr<litehtml::element>
CulledElement::create(std::string_view tag, const std::shared_ptr<litehtml::document>& document,
                      const std::uint64_t& layouts) {
    if (tag == "p") {
        return std::make_shared<Culled<litehtml::el_para>>(document, layouts);
    }
    if (tag == "div") {
        return std::make_shared<Culled<litehtml::el_div>>(document, layouts);
    }
    if (tag == "body") {
        return std::make_shared<Culled<litehtml::el_body>>(document, layouts);
    }
    if (tag == "a") {
        return std::make_shared<WebAnchor>(document, layouts);
    }
    if (tag == "font") {
        return std::make_shared<Culled<litehtml::el_font>>(document, layouts);
    }
    for (std::string_view own :
         {"br", "img", "table", "td", "th", "tr", "link", "title", "style", "base", "script"}) {
        if (tag == own) {
            return nullptr;
        }
    }
    return std::make_shared<Culled<litehtml::html_tag>>(document, layouts);
}

CulledElement::Ink CulledElement::measured(const litehtml::position& own,
                                           const litehtml::elements_vector& children,
                                           bool clipsChildren) {
    // Where a child draws, from the element's top left; none for one drawn wherever it is.
    const auto drawn = [](litehtml::element& child) -> std::optional<litehtml::position> {
        const litehtml::position& at = child.get_position();
        // Text draws in its box.
        if (isText(child)) {
            return at;
        }
        if (placedApart(child)) {
            return std::nullopt;
        }
        litehtml::position box{at.x, at.y, 0, 0};
        child.get_redraw_box(box, 0, 0);
        // A culled child whose place cannot be told sets the box to start at kEverywhere through
        // addInk(), so it passes up as not known here too.
        return box.y <= kEverywhere ? std::nullopt : std::optional(box);
    };
    Ink ink;
    int left = own.left(), top = own.top(), right = own.right(), bottom = own.bottom();
    bool everywhere = false;
    for (const auto& child : children) {
        const auto box = drawn(*child);
        if (!box) {
            everywhere = true;
        } else if (!clipsChildren) {
            left = std::min(left, box->left());
            top = std::min(top, box->top());
            right = std::max(right, box->right());
            bottom = std::max(bottom, box->bottom());
        }
    }
    // An element that clips (overflow not visible) keeps its own box whatever its children do, so
    // a child drawn wherever it is leaves its box known.
    if (!everywhere || clipsChildren) {
        ink.box = litehtml::position{left, top, right - left, bottom - top};
    }
    // The span tested is the united box's, or the element's own when it clips: with 20 children
    // and a span of 800 rows are kept; with 15 children, or a span of 512, they are not.
    if (children.size() < kManyChildren || bottom - top <= kTall) {
        return ink;
    }
    ink.children.reserve(children.size());
    for (std::uint32_t i = 0; i < children.size(); ++i) {
        const auto box = drawn(*children[i]);
        if (!box) {
            ink.apart.push_back(i);
        }
        // One drawn wherever it is keeps the others' order.
        const Rows rows = box                    ? Rows{box->top(), box->bottom()}
                          : ink.children.empty() ? Rows{top, top}
                                                 : ink.children.back();
        // A child drawn apart copies the previous rows, or {top, top} for the first, so it never
        // breaks the order check; it is drawn anyway through `apart`.
        if (!ink.children.empty()) {
            ink.ordered = ink.ordered && rows.top >= ink.children.back().top &&
                          rows.bottom >= ink.children.back().bottom;
        }
        ink.children.push_back(rows);
    }
    return ink;
}

const CulledElement::Ink& CulledElement::ink() {
    // measuredAt_ starts at 0, so while the counter is still 0 the default Ink is used: no box, as
    // if drawn everywhere.
    if (measuredAt_ != layouts_) {
        ink_ = measure();
        measuredAt_ = layouts_;
    }
    return ink_;
}

bool CulledElement::mayDrawIn(int x, int y, const litehtml::position& clip) {
    const auto& box = ink().box;
    // The comparisons are strict: a box that only touches the clip's edge does not draw in it.
    return !box || (x + box->left() < clip.right() && x + box->right() > clip.left() &&
                    y + box->top() < clip.bottom() && y + box->bottom() > clip.top());
}

void CulledElement::addInk(litehtml::position& box, int x, int y) {
    if (const auto& own = ink().box) {
        unite(box, {x + own->x, y + own->y, own->width, own->height});
    } else {
        // A quarter of INT_MIN leaves room to add offsets and sizes without overflow: the box runs
        // from INT_MIN/4 to -INT_MIN/4, and measured() reads a top this low as not known.
        box = {kEverywhere, kEverywhere, -2 * kEverywhere, -2 * kEverywhere};
    }
}

std::optional<litehtml::elements_vector>
CulledElement::onlyDrawingIn(const litehtml::elements_vector& children, int y,
                             const litehtml::position& clip) {
    const Ink& known = ink();
    // Sizes differ when rows were not kept (few children or a short element) or the children
    // changed since measuring; then all are drawn.
    if (known.children.size() != children.size()) {
        return std::nullopt;
    }
    const int top = clip.top() - y;
    const int bottom = clip.bottom() - y;
    auto meets = [&](const Rows& rows) { return rows.top < bottom && rows.bottom > top; };
    std::vector<std::uint32_t> drawing;
    if (known.ordered) {
        const auto& rows = known.children;
        // Tops and bottoms that never go down let both ends be found by binary search: rows
        // {0,20},{20,40},{40,60} with top 25 and bottom 45 give first 1 and end 3, children 1 and
        // 2.
        const auto first = std::partition_point(rows.begin(), rows.end(),
                                                [&](const Rows& r) { return r.bottom <= top; });
        const auto end =
            std::partition_point(first, rows.end(), [&](const Rows& r) { return r.top < bottom; });
        for (auto i = first; i != end; ++i) {
            drawing.push_back(static_cast<std::uint32_t>(i - rows.begin()));
        }
    } else {
        for (std::uint32_t i = 0; i < known.children.size(); ++i) {
            if (meets(known.children[i])) {
                drawing.push_back(i);
            }
        }
    }
    std::vector<std::uint32_t> all;
    // Both lists are ascending, as set_union needs; a child drawn apart that is already in
    // `drawing` through its copied rows appears once.
    std::set_union(drawing.begin(), drawing.end(), known.apart.begin(), known.apart.end(),
                   std::back_inserter(all));
    // Nothing would be skipped, so the caller is spared swapping the children.
    if (all.size() == children.size()) {
        return std::nullopt;
    }
    litehtml::elements_vector chosen;
    chosen.reserve(all.size());
    for (std::uint32_t i : all) {
        chosen.push_back(children[i]);
    }
    return chosen;
}

} // namespace web
