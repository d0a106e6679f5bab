#include "platform/web/WebDocumentContainer.h"

#include "platform/foundation/LineBreaks.h"
#include "platform/net/Url.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Canvas.h"
#include "platform/web/CssImports.h"
#include "platform/web/WebTableCell.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace ui {

namespace {

foundation::Color toColor(const litehtml::web_color& color) {
    return foundation::Color::rgb(color.red, color.green, color.blue, color.alpha / 255.0);
}

foundation::Rect toRect(const litehtml::position& pos) {
    return {static_cast<double>(pos.x), static_cast<double>(pos.y), static_cast<double>(pos.width),
            static_cast<double>(pos.height)};
}

Canvas& canvasOf(litehtml::uint_ptr hdc) {
    return *reinterpret_cast<Canvas*>(hdc);
}

bool sameColor(const litehtml::web_color& a, const litehtml::web_color& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// The first family of a CSS font-family list that the toolkit has: fixed-width names pick the
// monospace cut, anything else (serif included) the system font.
FontFamily familyOf(const std::string& families) {
    std::string lower(families);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"monospace", "mono", "courier", "consolas", "menlo"}) {
        if (lower.find(name) != std::string::npos) {
            return FontFamily::Monospace;
        }
    }
    return FontFamily::System;
}

bool isSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The text with its white space trimmed and each run of it made one space, as browsers make a
// page's title.
std::string collapsedWhiteSpace(std::string_view text) {
    std::string collapsed;
    bool spaced = false;
    for (unsigned char c : text) {
        if (isSpace(c)) {
            spaced = !collapsed.empty();
        } else {
            if (spaced) {
                collapsed += ' ';
                spaced = false;
            }
            collapsed += static_cast<char>(c);
        }
    }
    return collapsed;
}

// One radius for a box: litehtml gives each corner its own, the canvas takes one.
double radiusOf(const litehtml::border_radiuses& radii) {
    return std::max(
        {radii.top_left_x, radii.top_right_x, radii.bottom_left_x, radii.bottom_right_x, 0});
}

} // namespace

WebDocumentContainer::WebDocumentContainer() {
    pictures_.onLoaded = [this] {
        if (onImageLoaded) {
            onImageLoaded();
        }
    };
}

void WebDocumentContainer::setPageUrl(const std::string& url) {
    pageUrl_ = url;
    baseUrl_ = url;
}

std::string WebDocumentContainer::resolve(const std::string& href, const std::string& base) const {
    if (href.empty()) {
        return {};
    }
    const auto from = net::Url::parse(base.empty() ? baseUrl_ : base);
    const auto url = from ? from->resolve(href) : net::Url::parse(href);
    return url ? url->string() : std::string();
}

void WebDocumentContainer::addStyleSheet(const std::string& url, std::string text) {
    styleSheets_[url] = std::move(text);
}

void WebDocumentContainer::beginDrawing(Canvas& canvas, foundation::Rect shown) {
    canvas_ = &canvas;
    shown_ = shown;
    clipDepth_ = 0;
}

void WebDocumentContainer::endDrawing() {
    for (; clipDepth_ > 0; --clipDepth_) {
        canvas_->restore();
    }
    canvas_ = nullptr;
}

litehtml::uint_ptr WebDocumentContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                                     int weight, litehtml::font_style italic,
                                                     unsigned int decoration,
                                                     litehtml::font_metrics* fm) {
    Font font{static_cast<double>(size),
              weight >= 600   ? FontWeight::Bold
              : weight >= 500 ? FontWeight::Medium
                              : FontWeight::Regular,
              familyOf(faceName ? faceName : ""), italic == litehtml::fontStyleItalic};
    auto line = TextMeasurer::shared().layout("Xg", {font});
    const double ascent = line.lines.empty() ? size : line.lines.front().baseline;
    const double height = line.lines.empty() ? size : line.lines.front().height;
    auto entry =
        std::make_unique<WebFont>(WebFont{font, decoration, static_cast<int>(std::lround(ascent)),
                                          static_cast<int>(std::lround(height))});
    if (fm) {
        fm->ascent = entry->ascent;
        fm->descent = entry->height - entry->ascent;
        fm->height = entry->height;
        fm->x_height = static_cast<int>(std::lround(size * 0.5));
        fm->draw_spaces = decoration != litehtml::font_decoration_none;
    }
    fonts_.push_back(std::move(entry));
    return reinterpret_cast<litehtml::uint_ptr>(fonts_.back().get());
}

void WebDocumentContainer::delete_font(litehtml::uint_ptr hFont) {
    std::erase_if(fonts_, [hFont](const auto& font) {
        return reinterpret_cast<litehtml::uint_ptr>(font.get()) == hFont;
    });
}

int WebDocumentContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    if (cancelled_) {
        return 0;
    }
    auto& font = *reinterpret_cast<WebFont*>(hFont);
    auto [width, added] = font.widths.try_emplace(text, 0);
    if (added) {
        width->second =
            static_cast<int>(std::ceil(TextMeasurer::shared().advance(text, font.font)));
    }
    return width->second;
}

void WebDocumentContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                                     litehtml::uint_ptr hFont, litehtml::web_color color,
                                     const litehtml::position& pos) {
    const auto& font = *reinterpret_cast<const WebFont*>(hFont);
    auto& canvas = canvasOf(hdc);
    const auto colour = toColor(color);
    canvas.drawText(TextMeasurer::shared().layout(text, {font.font}), font.font, 0,
                    {static_cast<double>(pos.x), static_cast<double>(pos.y)}, colour);
    const double thickness = std::max(1.0, font.font.pointSize / 16);
    auto line = [&](double y) {
        canvas.fillRect({static_cast<double>(pos.x), y, static_cast<double>(pos.width), thickness},
                        colour);
    };
    if (font.decoration & litehtml::font_decoration_underline) {
        line(pos.y + font.ascent + thickness);
    }
    if (font.decoration & litehtml::font_decoration_linethrough) {
        line(pos.y + font.ascent * 0.65);
    }
    if (font.decoration & litehtml::font_decoration_overline) {
        line(pos.y);
    }
}

int WebDocumentContainer::pt_to_px(int pt) const {
    return pt * 96 / 72;
}

int WebDocumentContainer::get_default_font_size() const {
    return 16;
}

const litehtml::tchar_t* WebDocumentContainer::get_default_font_name() const {
    return "sans-serif";
}

void WebDocumentContainer::draw_list_marker(litehtml::uint_ptr hdc,
                                            const litehtml::list_marker& marker) {
    auto& canvas = canvasOf(hdc);
    const auto rect = toRect(marker.pos);
    const auto colour = toColor(marker.color);
    if (!marker.image.empty()) {
        pictures_.draw(canvas, resolve(marker.image, marker.baseurl ? marker.baseurl : ""), rect);
        return;
    }
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        canvas.fillEllipse(rect, foundation::Color::clear(), {colour, 1});
        break;
    case litehtml::list_style_type_disc:
        canvas.fillEllipse(rect, colour, {});
        break;
    case litehtml::list_style_type_square:
        canvas.fillRect(rect, colour);
        break;
    case litehtml::list_style_type_none:
        break;
    default: {
        if (!marker.font) {
            break;
        }
        // Numbered markers: the number and a dot, right-aligned before the item.
        const auto& font = *reinterpret_cast<const WebFont*>(marker.font);
        const std::string text = std::to_string(marker.index) + ".";
        auto layout = TextMeasurer::shared().layout(text, {font.font});
        const double x = rect.origin.x + rect.size.width - layout.size.width;
        const double top = rect.origin.y + rect.size.height / 2 - font.ascent * 0.75;
        canvas.drawText(layout, font.font, 0, {x, top}, colour);
        break;
    }
    }
}

void WebDocumentContainer::load_image(const litehtml::tchar_t* src,
                                      const litehtml::tchar_t* baseurl, bool) {
    const std::string url = resolve(src ? src : "", baseurl ? baseurl : "");
    if (!url.empty()) {
        pictures_.load(url);
    }
}

void WebDocumentContainer::get_image_size(const litehtml::tchar_t* src,
                                          const litehtml::tchar_t* baseurl, litehtml::size& sz) {
    const auto size = pictures_.intrinsicSize(resolve(src ? src : "", baseurl ? baseurl : ""));
    sz.width = static_cast<int>(size.width);
    sz.height = static_cast<int>(size.height);
}

void WebDocumentContainer::draw_background(litehtml::uint_ptr hdc,
                                           const litehtml::background_paint& bg) {
    auto& canvas = canvasOf(hdc);
    const auto clip = toRect(bg.clip_box);
    const double radius = radiusOf(bg.border_radius);
    const std::string url = bg.image.empty() ? std::string() : resolve(bg.image, bg.baseurl);
    const auto intrinsic = url.empty() ? foundation::Size{} : pictures_.intrinsicSize(url);
    if (intrinsic.width <= 0 || intrinsic.height <= 0) {
        if (bg.color.alpha == 0) {
            return;
        }
        if (radius > 0) {
            Path path;
            path.addRoundedRect(clip, radius);
            canvas.fillPath(path, toColor(bg.color), true);
        } else {
            canvas.fillRect(clip, toColor(bg.color));
        }
        return;
    }
    canvas.save();
    canvas.clipToRect(clip);
    if (bg.color.alpha > 0) {
        canvas.fillRect(clip, toColor(bg.color));
    }
    const foundation::Rect tile{static_cast<double>(bg.position_x),
                                static_cast<double>(bg.position_y),
                                bg.image_size.width > 0 ? bg.image_size.width : intrinsic.width,
                                bg.image_size.height > 0 ? bg.image_size.height : intrinsic.height};
    pictures_.drawTiles(canvas, url, tile,
                        bg.repeat == litehtml::background_repeat_repeat ||
                            bg.repeat == litehtml::background_repeat_repeat_x,
                        bg.repeat == litehtml::background_repeat_repeat ||
                            bg.repeat == litehtml::background_repeat_repeat_y,
                        clip, shown_);
    canvas.restore();
}

void WebDocumentContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                        const litehtml::position& draw_pos, bool) {
    auto& canvas = canvasOf(hdc);
    const auto box = toRect(draw_pos);
    auto shown = [](const litehtml::border& side) {
        return side.width > 0 && side.style != litehtml::border_style_none &&
               side.style != litehtml::border_style_hidden && side.color.alpha > 0;
    };
    const auto& top = borders.top;
    const double radius = radiusOf(borders.radius);
    const bool uniform =
        shown(top) && borders.left.width == top.width && borders.right.width == top.width &&
        borders.bottom.width == top.width && sameColor(borders.left.color, top.color) &&
        sameColor(borders.right.color, top.color) && sameColor(borders.bottom.color, top.color);
    if (uniform && radius > 0) {
        // The ring between the outer and the inner rounded box.
        const double w = top.width;
        Path path;
        path.addRoundedRect(box, radius);
        path.addRoundedRect(
            {box.origin.x + w, box.origin.y + w, box.size.width - 2 * w, box.size.height - 2 * w},
            std::max(0.0, radius - w));
        canvas.fillPath(path, toColor(top.color), true);
        return;
    }
    const double x = box.origin.x, y = box.origin.y;
    const double w = box.size.width, h = box.size.height;
    if (shown(borders.top)) {
        canvas.fillRect({x, y, w, static_cast<double>(borders.top.width)},
                        toColor(borders.top.color));
    }
    if (shown(borders.bottom)) {
        canvas.fillRect(
            {x, y + h - borders.bottom.width, w, static_cast<double>(borders.bottom.width)},
            toColor(borders.bottom.color));
    }
    if (shown(borders.left)) {
        canvas.fillRect({x, y, static_cast<double>(borders.left.width), h},
                        toColor(borders.left.color));
    }
    if (shown(borders.right)) {
        canvas.fillRect(
            {x + w - borders.right.width, y, static_cast<double>(borders.right.width), h},
            toColor(borders.right.color));
    }
}

void WebDocumentContainer::set_caption(const litehtml::tchar_t* caption) {
    if (!caption_) {
        caption_ = collapsedWhiteSpace(caption ? caption : "");
    }
}

void WebDocumentContainer::set_base_url(const litehtml::tchar_t* base_url) {
    if (base_url && *base_url) {
        const std::string resolved = resolve(base_url, pageUrl_);
        baseUrl_ = resolved.empty() ? pageUrl_ : resolved;
    } else {
        baseUrl_ = pageUrl_;
    }
}

void WebDocumentContainer::link(const std::shared_ptr<litehtml::document>&,
                                const litehtml::element::ptr&) {}

void WebDocumentContainer::on_anchor_click(const litehtml::tchar_t* url,
                                           const litehtml::element::ptr&) {
    if (url && onAnchorClick) {
        onAnchorClick(resolve(url));
    }
}

void WebDocumentContainer::set_cursor(const litehtml::tchar_t*) {}

void WebDocumentContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    QString value = QString::fromStdString(text);
    switch (tt) {
    case litehtml::text_transform_uppercase:
        value = value.toUpper();
        break;
    case litehtml::text_transform_lowercase:
        value = value.toLower();
        break;
    case litehtml::text_transform_capitalize:
        if (!value.isEmpty()) {
            value[0] = value[0].toUpper();
        }
        break;
    default:
        return;
    }
    text = value.toStdString();
}

void WebDocumentContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                                      litehtml::tstring& baseurl) {
    // litehtml hands an address written as a string with its quotes.
    const std::string resolved = resolve(cssImportAddress(url), baseurl);
    // litehtml parses a sheet as soon as it is handed, imports and all, in the sheet that
    // imports it: the base is the importing sheet's address, none for the page's own.
    const auto parent = handedSheets_.find(baseurl);
    const int depth = parent == handedSheets_.end() ? 1 : parent->second + 1;
    const auto found = styleSheets_.find(resolved);
    if (resolved.empty() || depth > kMaxImportDepth || found == styleSheets_.end() ||
        !handedSheets_.emplace(resolved, depth).second) {
        return;
    }
    baseurl = resolved;
    text = found->second;
}

void WebDocumentContainer::set_clip(const litehtml::position& pos,
                                    const litehtml::border_radiuses& bdr_radius, bool, bool) {
    if (!canvas_) {
        return;
    }
    canvas_->save();
    ++clipDepth_;
    if (const double radius = radiusOf(bdr_radius); radius > 0) {
        Path path;
        path.addRoundedRect(toRect(pos), radius);
        canvas_->clipToPath(path);
    } else {
        canvas_->clipToRect(toRect(pos));
    }
}

void WebDocumentContainer::del_clip() {
    if (canvas_ && clipDepth_ > 0) {
        canvas_->restore();
        --clipDepth_;
    }
}

void WebDocumentContainer::get_client_rect(litehtml::position& client) const {
    client = {0, 0, static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
}

std::shared_ptr<litehtml::element>
WebDocumentContainer::create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map&,
                                     const std::shared_ptr<litehtml::document>& doc) {
    const std::string_view tag(tag_name ? tag_name : "");
    if (tag == "td" || tag == "th") {
        return std::make_shared<WebTableCell>(doc);
    }
    return nullptr;
}

void WebDocumentContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = static_cast<int>(viewport_.width);
    media.height = static_cast<int>(viewport_.height);
    media.device_width = media.width;
    media.device_height = media.height;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void WebDocumentContainer::get_language(litehtml::tstring& language,
                                        litehtml::tstring& culture) const {
    language = "zh";
    culture = "CN";
}

void WebDocumentContainer::split_text(
    const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
    const std::function<void(const litehtml::tchar_t*)>& on_space) {
    if (cancelled_) {
        return;
    }
    const std::string_view all(text);
    std::size_t start = 0;
    // Between two break opportunities: words, and each space told on its own as litehtml
    // expects; a line may break only at the end of a piece or at a space.
    for (std::size_t end : foundation::lineBreakOffsets(all)) {
        for (std::size_t i = start; i < end;) {
            if (isSpace(static_cast<unsigned char>(all[i]))) {
                on_space(std::string(1, all[i]).c_str());
                ++i;
                continue;
            }
            std::size_t runEnd = i;
            while (runEnd < end && !isSpace(static_cast<unsigned char>(all[runEnd]))) {
                ++runEnd;
            }
            on_word(std::string(all.substr(i, runEnd - i)).c_str());
            i = runEnd;
        }
        start = end;
    }
}

} // namespace ui
