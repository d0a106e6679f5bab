#pragma once

// The el_*.h headers need the types litehtml.h declares first.
// clang-format off
#include <litehtml/litehtml.h>
#include <litehtml/el_anchor.h>
#include <litehtml/el_body.h>
#include <litehtml/el_div.h>
#include <litehtml/el_font.h>
#include <litehtml/el_para.h>
// clang-format on

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace web {

// What an element of a page keeps of its last layout so that drawing a part of the page goes
// past what lies elsewhere instead of through each element of it: where it and what is in it
// draw, and where each of its children does, found the first time they are asked for after a
// layout.
class CulledElement {
public:
    // `layouts` counts the layouts of the element's document.
    explicit CulledElement(const std::uint64_t& layouts) : layouts_(layouts) {}
    virtual ~CulledElement() = default;

    // An element for the tag that culls, or null for a tag litehtml makes its own kind of
    // element for (pictures, tables, heads' elements).
    static std::shared_ptr<litehtml::element>
    create(std::string_view tag, const std::shared_ptr<litehtml::document>& document,
           const std::uint64_t& layouts);

protected:
    // The rows a child draws in, from its parent's top.
    struct Rows {
        int top;
        int bottom;
    };
    // Where the element draws, from its top left.
    struct Ink {
        // Its box and what is in it; null where that cannot be told: something in it is drawn
        // against the window (a fixed element) or placed against a table around it.
        std::optional<litehtml::position> box;
        // For many children of a tall element, each one's rows, and those drawn wherever they
        // are.
        std::vector<Rows> children;
        std::vector<std::uint32_t> apart;
        // Whether the children's tops and bottoms never go up from one to the next.
        bool ordered = true;
    };

    // Where an element draws, its box `own`, from its top left, with its children.
    static Ink measured(const litehtml::position& own, const litehtml::elements_vector& children,
                        bool clipsChildren);
    virtual Ink measure() = 0;

    // The layout the element's document is at.
    std::uint64_t layout() const { return layouts_; }
    // Whether the element, its top left at (x, y) in the page, may draw in `clip`.
    bool mayDrawIn(int x, int y, const litehtml::position& clip);
    // Adds where the element draws, its top left at (x, y), to `box`; all of the page where
    // that cannot be told.
    void addInk(litehtml::position& box, int x, int y);
    // Of many children of a tall element, those that may draw in `clip`, their parent's top at
    // `y`; none when there are few, the element is short or all may.
    std::optional<litehtml::elements_vector>
    onlyDrawingIn(const litehtml::elements_vector& children, int y, const litehtml::position& clip);

private:
    const Ink& ink();

    const std::uint64_t& layouts_;
    // The layout ink_ was found for; none yet.
    std::uint64_t measuredAt_ = 0;
    Ink ink_;
};

// An element of litehtml's kind `Element` that draws what is in it only where that may show.
template <typename Element> class Culled : public Element, public CulledElement {
public:
    Culled(const std::shared_ptr<litehtml::document>& document, const std::uint64_t& layouts)
        : Element(document), CulledElement(layouts) {}

    void draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
                       litehtml::draw_flag flag, int zindex) override {
        const int left = x + this->m_pos.x;
        const int top = y + this->m_pos.y;
        if (clip && !mayDrawIn(left, top, *clip)) {
            return;
        }
        // litehtml goes through every child, and what is in it, for each kind it draws: it is
        // given those that may draw in the clip.
        auto drawing = clip ? onlyDrawingIn(this->m_children, top, *clip) : std::nullopt;
        if (!drawing) {
            Element::draw_children(hdc, x, y, clip, flag, zindex);
            return;
        }
        std::swap(*drawing, this->m_children);
        Element::draw_children(hdc, x, y, clip, flag, zindex);
        std::swap(*drawing, this->m_children);
    }
    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override {
        // An inline element draws its background and borders alone, on boxes litehtml finds
        // from every line of what is in it each time.
        if (this->m_display != litehtml::display_inline || !this->m_bg.m_image.empty() ||
            this->m_bg.m_color.alpha != 0 || this->m_css_borders.is_visible()) {
            Element::draw(hdc, x, y, clip);
        }
    }
    void get_redraw_box(litehtml::position& pos, int x, int y) override {
        if (this->is_visible()) {
            addInk(pos, x + this->m_pos.x, y + this->m_pos.y);
        }
    }

protected:
    Ink measure() override {
        const litehtml::position own{
            -this->m_padding.left - this->m_borders.left,
            -this->m_padding.top - this->m_borders.top,
            this->m_pos.width + this->m_padding.width() + this->m_borders.width(),
            this->m_pos.height + this->m_padding.height() + this->m_borders.height()};
        return measured(own, this->m_children, this->m_overflow != litehtml::overflow_visible);
    }
};

} // namespace web
