/*
 * Implements a minimal litehtml container that draws with a QPainter passed as the device handle.
 * Fonts are Font records owned by fonts_, and the handle litehtml receives is each record's
 * address. create_font makes the record, text_width and draw_text read it, and delete_font frees
 * it. Backgrounds, borders and list markers are drawn as solid rectangle fills, and media features
 * report a screen of the constructed size.
 */
#include "bench/PlainLitehtmlContainer.h"

#include <QStringList>
#include <algorithm>

namespace bench {

namespace {

QPainter& painterOf(litehtml::uint_ptr hdc) {
    return *reinterpret_cast<QPainter*>(hdc);
}

QColor toQColor(const litehtml::web_color& color) {
    return QColor(color.red, color.green, color.blue, color.alpha);
}

QRect toQRect(const litehtml::position& pos) {
    return QRect(pos.x, pos.y, pos.width, pos.height);
}

} // namespace

litehtml::uint_ptr PlainLitehtmlContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                                       int weight, litehtml::font_style italic,
                                                       unsigned int decoration,
                                                       litehtml::font_metrics* fm) {
    QFont font;
    QStringList families;
    // A null face name becomes an empty family list entry. Each comma-separated name is trimmed
    // and stripped of quotes, so `'My Font', serif` gives "My Font" and "serif".
    for (const QString& family : QString::fromUtf8(faceName ? faceName : "").split(u',')) {
        families.append(family.trimmed().remove(u'"').remove(u'\''));
    }
    font.setFamilies(families);
    font.setPixelSize(size);
    // Out-of-range CSS weights are clamped to 100 to 900 before the cast.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setItalic(italic == litehtml::fontStyleItalic);
    font.setUnderline(decoration & litehtml::font_decoration_underline);
    font.setStrikeOut(decoration & litehtml::font_decoration_linethrough);
    font.setOverline(decoration & litehtml::font_decoration_overline);
    QFontMetrics metrics(font);
    if (fm) {
        fm->ascent = metrics.ascent();
        fm->descent = metrics.descent();
        fm->height = metrics.height();
        fm->x_height = metrics.xHeight();
        // Spaces are drawn whenever any decoration is set.
        fm->draw_spaces = decoration != litehtml::font_decoration_none;
    }
    fonts_.push_back(std::make_unique<Font>(Font{font, metrics, metrics.ascent()}));
    // The handle stays valid until delete_font is called with it, because the unique_ptr keeps the
    // record at a fixed address.
    return reinterpret_cast<litehtml::uint_ptr>(fonts_.back().get());
}

void PlainLitehtmlContainer::delete_font(litehtml::uint_ptr hFont) {
    std::erase_if(fonts_, [hFont](const auto& font) {
        return reinterpret_cast<litehtml::uint_ptr>(font.get()) == hFont;
    });
}

int PlainLitehtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    return reinterpret_cast<Font*>(hFont)->metrics.horizontalAdvance(QString::fromUtf8(text));
}

void PlainLitehtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                                       litehtml::uint_ptr hFont, litehtml::web_color color,
                                       const litehtml::position& pos) {
    const auto& font = *reinterpret_cast<Font*>(hFont);
    auto& painter = painterOf(hdc);
    painter.setFont(font.font);
    painter.setPen(toQColor(color));
    // litehtml gives the top of the text box, so the baseline is that top plus the font's ascent.
    painter.drawText(pos.x, pos.y + font.ascent, QString::fromUtf8(text));
}

void PlainLitehtmlContainer::draw_list_marker(litehtml::uint_ptr hdc,
                                              const litehtml::list_marker& marker) {
    // Every marker is filled as its solid box, whatever the marker type.
    painterOf(hdc).fillRect(toQRect(marker.pos), toQColor(marker.color));
}

void PlainLitehtmlContainer::draw_background(litehtml::uint_ptr hdc,
                                             const litehtml::background_paint& bg) {
    // Only the background colour is painted, and a fully transparent colour draws nothing.
    if (bg.color.alpha != 0) {
        painterOf(hdc).fillRect(toQRect(bg.clip_box), toQColor(bg.color));
    }
}

void PlainLitehtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                          const litehtml::position& draw_pos, bool) {
    auto& painter = painterOf(hdc);
    const auto box = toQRect(draw_pos);
    auto side = [&](const litehtml::border& border, QRect rect) {
        // Any visible style is filled as a solid band of the border's width.
        if (border.width > 0 && border.style != litehtml::border_style_none &&
            border.style != litehtml::border_style_hidden) {
            painter.fillRect(rect, toQColor(border.color));
        }
    };
    side(borders.top, {box.left(), box.top(), box.width(), borders.top.width});
    // QRect::bottom() is top + height - 1, hence the +1. For a box at y 10 with height 20, a
    // 2-pixel bottom border covers rows 28 and 29.
    side(borders.bottom,
         {box.left(), box.bottom() + 1 - borders.bottom.width, box.width(), borders.bottom.width});
    side(borders.left, {box.left(), box.top(), borders.left.width, box.height()});
    side(borders.right,
         {box.right() + 1 - borders.right.width, box.top(), borders.right.width, box.height()});
}

void PlainLitehtmlContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    // Viewport and device sizes are both the container's constructed width and height, with fixed
    // colour depth and 96 dpi.
    media.width = media.device_width = width_;
    media.height = media.device_height = height_;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

} // namespace bench
