/*
 * Adapts litehtml to Qt for benchmarks. litehtml calls the overrides to measure and paint text and
 * boxes, and every hook for images, clips, links, CSS imports and custom elements does nothing or
 * reports empty. Font handles given to litehtml are addresses of Font records, which fontOf turns
 * back into references. fonts_ keeps Fonts behind unique_ptr, so each address stays fixed while
 * the vector grows.
 */
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <litehtml/litehtml.h>
#include <memory>
#include <vector>

namespace bench {

// The least a Qt program gives litehtml to lay out and paint text: fonts are QFonts measured by
// QFontMetrics, text is drawn by QPainter::drawText, backgrounds and borders are filled
// rectangles, and there are no pictures, clips or links. Text is in the font the web view uses. The
// page is `width` x `height` pixels.
class PlainLitehtmlContainer : public litehtml::document_container {
public:
    // The size given here is what get_client_rect reports, and so the area litehtml lays out in.
    PlainLitehtmlContainer(int width, int height) : width_(width), height_(height) {}

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    // Uses 96 pixels per inch over 72 points per inch, in integer arithmetic that truncates: 12 pt
    // gives 1152 / 72 = 16 px, and 10 pt gives 960 / 72 = 13 px.
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "Noto Sans CJK SC"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    // Every image measures 0 x 0, since load_image fetches nothing.
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*,
                        litehtml::size& sz) override {
        sz = {};
    }
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    // Clipping is a no-op here, so painting is never cut to a clip box.
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool,
                  bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override {
        client = {0, 0, width_, height_};
    }
    // Gives no element of its own for any tag.
    std::shared_ptr<litehtml::element>
    create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                   const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "zh";
        culture = "CN";
    }

protected:
    // Keeps a QFont together with its QFontMetrics and an ascent value; this is the record a font
    // handle points to.
    struct Font {
        QFont font;
        QFontMetrics metrics;
        int ascent;
    };

    // Valid only for a handle that is the address of a live Font; any other value is undefined
    // behavior.
    static Font& fontOf(litehtml::uint_ptr hFont) { return *reinterpret_cast<Font*>(hFont); }

private:
    int width_;
    int height_;
    std::vector<std::unique_ptr<Font>> fonts_;
};

} // namespace bench
