/*
 * Serves litehtml as its document container: it makes fonts and measures text, splits text into
 * the words and spaces litehtml lays out, resolves addresses against the page and <base>, loads
 * images, hands imported style sheets and makes elements. Drawing calls paint nothing at once:
 * each adds a closure to the DrawingRecorder passed as hdc, and set_clip and del_clip reach the
 * recorder held between beginDrawing and endDrawing. Every element and text piece it makes is
 * counted in elements_ and in the shared liveElements_; past kMaxElements, text is split into
 * coarser pieces. Once cancelled_ is set, the measuring and drawing calls return at once.
 */
#include "platform/web/WebDocumentContainer.h"

#include "platform/foundation/LineBreaks.h"
#include "platform/net/Url.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Canvas.h"
#include "platform/web/CssImports.h"
#include "platform/web/CulledElement.h"
#include "platform/web/DrawingRecorder.h"
#include "platform/web/WebTableCell.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace web {

namespace {

foundation::Color toColor(const litehtml::web_color& color) {
    // litehtml's alpha runs from 0 to 255, the colour's from 0 to 1: 128 becomes about 0.5.
    return foundation::Color::rgb(color.red, color.green, color.blue, color.alpha / 255.0);
}

foundation::Rect toRect(const litehtml::position& pos) {
    return {static_cast<double>(pos.x), static_cast<double>(pos.y), static_cast<double>(pos.width),
            static_cast<double>(pos.height)};
}

// The hdc litehtml hands back is the address of the recorder being drawn into.
DrawingRecorder& recorderOf(litehtml::uint_ptr hdc) {
    return *reinterpret_cast<DrawingRecorder*>(hdc);
}

// Fills the box with its corners rounded by `radius`.
void fillBox(ui::Canvas& canvas, foundation::Rect box, double radius, foundation::Color color) {
    if (radius > 0) {
        ui::Path path;
        path.addRoundedRect(box, radius);
        canvas.fillPath(path, color, true);
    } else {
        canvas.fillRect(box, color);
    }
}

bool sameColor(const litehtml::web_color& a, const litehtml::web_color& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// The first family of a CSS font-family list that the toolkit has: fixed-width names pick the
// monospace cut, anything else (serif included) the system font.
ui::FontFamily familyOf(const std::string& families) {
    // The lowercased list is searched as a whole, so "Courier New, serif" and "MONOSPACE" both
    // pick the monospace family.
    std::string lower(families);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"monospace", "mono", "courier", "consolas", "menlo"}) {
        if (lower.find(name) != std::string::npos) {
            return ui::FontFamily::Monospace;
        }
    }
    return ui::FontFamily::System;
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
            // A space is written only before the next non-space, and only when text was already
            // written, so "  A \n B  " becomes "A B".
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
    // Only the horizontal radii are compared, and the result is never below 0.
    return std::max(
        {radii.top_left_x, radii.top_right_x, radii.bottom_left_x, radii.bottom_right_x, 0});
}

// The text's pieces between break opportunities joined until each is about `ems` wide, its
// spaces collapsed and kept in it; answers how many pieces were told.
std::int64_t splitInPieces(std::string_view all, double ems,
                           const std::function<void(const litehtml::tchar_t*)>& on_word) {
    std::int64_t told = 0;
    std::string piece;
    double width = 0;
    std::size_t start = 0;
    // Pieces are ended only at break offsets, so a piece may pass ems. ASCII counts half an em and
    // any other code point a whole one: with ems 8, sixteen ASCII letters, or eight CJK
    // characters, make a piece.
    for (std::size_t end : foundation::lineBreakOffsets(all)) {
        for (std::size_t i = start; i < end; ++i) {
            const auto c = static_cast<unsigned char>(all[i]);
            if (isSpace(c)) {
                // A run of white space inside a piece becomes one space.
                if (piece.empty() || piece.back() != ' ') {
                    piece += ' ';
                }
                continue;
            }
            piece += static_cast<char>(c);
            // A code point starts at each byte that does not continue one.
            if ((c & 0xC0) != 0x80) {
                width += c < 0x80 ? 0.5 : 1;
            }
        }
        start = end;
        if (width >= ems) {
            on_word(piece.c_str());
            ++told;
            piece.clear();
            width = 0;
        }
    }
    // The text after the last piece that reached ems is told as one more piece.
    if (!piece.empty()) {
        on_word(piece.c_str());
        ++told;
    }
    return told;
}

} // namespace

WebDocumentContainer::~WebDocumentContainer() {
    // The elements this document made are taken off the shared count.
    documentFreed();
}

std::int64_t WebDocumentContainer::documentFreed() {
    // The count is zeroed as it is read, so a second call takes nothing more off liveElements_.
    const std::int64_t freed = std::exchange(elements_, 0);
    liveElements_ -= freed;
    return freed;
}

WebDocumentContainer::WebDocumentContainer() {
    // The callbacks are looked up when an image loads or decodes, so they may be set after
    // construction.
    pictures_.onLoaded = [this] {
        if (onImageLoaded) {
            onImageLoaded();
        }
    };
    pictures_.onDecoded = [this] {
        if (onImageDecoded) {
            onImageDecoded();
        }
    };
}

void WebDocumentContainer::setPageUrl(const std::string& url) {
    // Until set_base_url is called, addresses resolve against the page itself.
    pageUrl_ = url;
    baseUrl_ = url;
}

std::string WebDocumentContainer::resolve(const std::string& href, const std::string& base) const {
    if (href.empty()) {
        return {};
    }
    // An empty base means the document's base. When the base does not parse, href is parsed on its
    // own, and an address that cannot be made gives an empty string.
    const auto from = net::Url::parse(base.empty() ? baseUrl_ : base);
    const auto url = from ? from->resolve(href) : net::Url::parse(href);
    return url ? url->string() : std::string();
}

void WebDocumentContainer::addStyleSheet(const std::string& url, std::string text) {
    styleSheets_[url] = std::move(text);
}

void WebDocumentContainer::beginDrawing(DrawingRecorder& recorder) {
    // The recorder is given a shared pointer to this container; the closures it records for
    // backgrounds and markers hold a pointer to pictures_.
    recorder.keep(shared_from_this());
    recorder_ = &recorder;
}

void WebDocumentContainer::endDrawing() {
    // Clearing recorder_ stops later set_clip and del_clip calls from reaching the finished
    // recording.
    recorder_->end();
    recorder_ = nullptr;
}

litehtml::uint_ptr WebDocumentContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                                     int weight, litehtml::font_style italic,
                                                     unsigned int decoration,
                                                     litehtml::font_metrics* fm) {
    // Weights from 600 up are bold and 500 to 599 medium: 700 is bold and 400 regular.
    ui::Font font{static_cast<double>(size),
                  weight >= 600   ? ui::FontWeight::Bold
                  : weight >= 500 ? ui::FontWeight::Medium
                                  : ui::FontWeight::Regular,
                  familyOf(faceName ? faceName : ""), italic == litehtml::fontStyleItalic};
    // "Xg" reaches both above and below the baseline, so its first line gives the ascent and the
    // full height. Without a line, the font size stands in for both.
    auto line = ui::TextMeasurer::shared().layout("Xg", {font});
    const double ascent = line.lines.empty() ? size : line.lines.front().baseline;
    const double height = line.lines.empty() ? size : line.lines.front().height;
    auto entry =
        std::make_unique<WebFont>(WebFont{font, decoration, static_cast<int>(std::lround(ascent)),
                                          static_cast<int>(std::lround(height))});
    if (fm) {
        fm->ascent = entry->ascent;
        // The descent is the rest of the height: a height of 19 and an ascent of 15 give 4. The
        // x-height is taken as half the size.
        fm->descent = entry->height - entry->ascent;
        fm->height = entry->height;
        fm->x_height = static_cast<int>(std::lround(size * 0.5));
        // A decorated font draws its spaces, so its line is unbroken across them.
        fm->draw_spaces = decoration != litehtml::font_decoration_none;
    }
    fonts_.push_back(std::move(entry));
    // The handle is the font's raw address; fonts_ owns the font until delete_font removes it.
    return reinterpret_cast<litehtml::uint_ptr>(fonts_.back().get());
}

void WebDocumentContainer::delete_font(litehtml::uint_ptr hFont) {
    // Finds the font by its address; a handle that is not in fonts_ removes nothing.
    std::erase_if(fonts_, [hFont](const auto& font) {
        return reinterpret_cast<litehtml::uint_ptr>(font.get()) == hFont;
    });
}

int WebDocumentContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    if (cancelled_) {
        return 0;
    }
    auto& font = *reinterpret_cast<WebFont*>(hFont);
    // Each font keeps the width of each text it has measured, so a text is measured once. Widths
    // are rounded up: 12.2 becomes 13.
    auto [width, added] = font.widths.try_emplace(text, 0);
    if (added) {
        width->second =
            static_cast<int>(std::ceil(ui::TextMeasurer::shared().advance(text, font.font)));
    }
    return width->second;
}

void WebDocumentContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                                     litehtml::uint_ptr hFont, litehtml::web_color color,
                                     const litehtml::position& pos) {
    if (cancelled_) {
        return;
    }
    const auto& font = *reinterpret_cast<const WebFont*>(hFont);
    const auto box = toRect(pos);
    // Glyphs may reach past the box litehtml measured them in.
    const double reach = box.height();
    recorderOf(hdc).add(
        {box.x() - reach, box.y() - reach, box.width() + 2 * reach, box.height() + 2 * reach},
        [text = std::string(text), font = font.font, decoration = font.decoration,
         ascent = font.ascent, colour = toColor(color), box](ui::Canvas& canvas, foundation::Rect) {
            canvas.drawText(ui::TextMeasurer::shared().layout(text, {font}), font, 0, box.origin,
                            colour);
            // Lines are a sixteenth of the point size, at least 1: 24 points gives 1.5.
            const double thickness = std::max(1.0, font.pointSize / 16);
            auto line = [&](double y) {
                canvas.fillRect({box.x(), y, box.width(), thickness}, colour);
            };
            if (decoration & litehtml::font_decoration_underline) {
                // Underline goes just under the baseline, line-through at 0.65 of the ascent from
                // the top, and overline at the top of the box.
                line(box.y() + ascent + thickness);
            }
            if (decoration & litehtml::font_decoration_linethrough) {
                line(box.y() + ascent * 0.65);
            }
            if (decoration & litehtml::font_decoration_overline) {
                line(box.y());
            }
        });
}

int WebDocumentContainer::pt_to_px(int pt) const {
    // At 96 pixels to 72 points with integer division, 12pt is 16px and 10pt is 13px.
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
    if (cancelled_) {
        return;
    }
    auto& recorder = recorderOf(hdc);
    const auto rect = toRect(marker.pos);
    const auto colour = toColor(marker.color);
    // The address is resolved when the marker is recorded; the image is looked up in pictures_
    // each time the recording is drawn.
    if (!marker.image.empty()) {
        recorder.add(
            rect, [pictures = &pictures_, rect,
                   url = resolve(marker.image, marker.baseurl ? marker.baseurl : "")](
                      ui::Canvas& canvas, foundation::Rect) { pictures->draw(canvas, url, rect); });
        return;
    }
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        recorder.add(rect, [rect, colour](ui::Canvas& canvas, foundation::Rect) {
            canvas.fillEllipse(rect, foundation::Color::clear(), {colour, 1});
        });
        break;
    case litehtml::list_style_type_disc:
        recorder.add(rect, [rect, colour](ui::Canvas& canvas, foundation::Rect) {
            canvas.fillEllipse(rect, colour, {});
        });
        break;
    case litehtml::list_style_type_square:
        recorder.add(rect, [rect, colour](ui::Canvas& canvas, foundation::Rect) {
            canvas.fillRect(rect, colour);
        });
        break;
    case litehtml::list_style_type_none:
        break;
    default: {
        // A numbered marker without a font is not drawn.
        if (!marker.font) {
            break;
        }
        // Numbered markers: the number and a dot, right-aligned before the item.
        const auto& font = *reinterpret_cast<const WebFont*>(marker.font);
        const std::string text = std::to_string(marker.index) + ".";
        auto layout = ui::TextMeasurer::shared().layout(text, {font.font});
        // The text's right edge meets the marker box's, and it is raised from the box's middle by
        // three quarters of the ascent.
        const foundation::Point at{rect.origin.x + rect.size.width - layout.size.width,
                                   rect.origin.y + rect.size.height / 2 - font.ascent * 0.75};
        recorder.add({at, layout.size}, [text, font = font.font, at, colour](ui::Canvas& canvas,
                                                                             foundation::Rect) {
            canvas.drawText(ui::TextMeasurer::shared().layout(text, {font}), font, 0, at, colour);
        });
        break;
    }
    }
}

void WebDocumentContainer::load_image(const litehtml::tchar_t* src,
                                      const litehtml::tchar_t* baseurl, bool) {
    const std::string url = resolve(src ? src : "", baseurl ? baseurl : "");
    // An empty or unresolvable src is not loaded.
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
    if (cancelled_) {
        return;
    }
    const auto clip = toRect(bg.clip_box);
    const double radius = radiusOf(bg.border_radius);
    const std::string url = bg.image.empty() ? std::string() : resolve(bg.image, bg.baseurl);
    const auto intrinsic = url.empty() ? foundation::Size{} : pictures_.intrinsicSize(url);
    const auto colour = toColor(bg.color);
    // When there is no image, or its size is not known, only the colour is drawn, with rounded
    // corners, and nothing at all when it is fully transparent.
    if (intrinsic.width <= 0 || intrinsic.height <= 0) {
        if (bg.color.alpha > 0) {
            recorderOf(hdc).add(clip, [clip, radius, colour](ui::Canvas& canvas, foundation::Rect) {
                fillBox(canvas, clip, radius, colour);
            });
        }
        return;
    }
    // The tile is the size the styles give, and the image's own size on each axis they leave at 0.
    const foundation::Rect tile{static_cast<double>(bg.position_x),
                                static_cast<double>(bg.position_y),
                                bg.image_size.width > 0 ? bg.image_size.width : intrinsic.width,
                                bg.image_size.height > 0 ? bg.image_size.height : intrinsic.height};
    const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                         bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                         bg.repeat == litehtml::background_repeat_repeat_y;
    recorderOf(hdc).add(clip, [pictures = &pictures_, url, tile, repeatX, repeatY, clip,
                               colour](ui::Canvas& canvas, foundation::Rect shown) {
        // Saving and restoring around the clip keeps it from reaching later drawing.
        canvas.save();
        canvas.clipToRect(clip);
        // The colour under the tiles fills the whole clip box, without rounded corners.
        if (!colour.isClear()) {
            canvas.fillRect(clip, colour);
        }
        pictures->drawTiles(canvas, url, tile, repeatX, repeatY, clip, shown);
        canvas.restore();
    });
}

void WebDocumentContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                        const litehtml::position& draw_pos, bool) {
    if (cancelled_) {
        return;
    }
    auto& recorder = recorderOf(hdc);
    const auto box = toRect(draw_pos);
    auto shown = [](const litehtml::border& side) {
        return side.width > 0 && side.style != litehtml::border_style_none &&
               side.style != litehtml::border_style_hidden && side.color.alpha > 0;
    };
    const auto& top = borders.top;
    const double radius = radiusOf(borders.radius);
    // A ring is drawn only when the top is shown and every side has its width and colour; the
    // sides' styles are not compared.
    const bool uniform =
        shown(top) && borders.left.width == top.width && borders.right.width == top.width &&
        borders.bottom.width == top.width && sameColor(borders.left.color, top.color) &&
        sameColor(borders.right.color, top.color) && sameColor(borders.bottom.color, top.color);
    if (uniform && radius > 0) {
        // The ring between the outer and the inner rounded box.
        const double w = top.width;
        ui::Path path;
        path.addRoundedRect(box, radius);
        // The inner box is inset by the border width and its radius shrinks with it: a radius of 8
        // and a width of 3 give 5, and a width of 8 or more gives 0.
        path.addRoundedRect(
            {box.origin.x + w, box.origin.y + w, box.size.width - 2 * w, box.size.height - 2 * w},
            std::max(0.0, radius - w));
        recorder.add(box,
                     [path, colour = toColor(top.color)](ui::Canvas& canvas, foundation::Rect) {
                         canvas.fillPath(path, colour, true);
                     });
        return;
    }
    const double x = box.origin.x, y = box.origin.y;
    const double w = box.size.width, h = box.size.height;
    auto side = [&](const litehtml::border& border, foundation::Rect rect) {
        if (shown(border)) {
            recorder.add(
                rect, [rect, colour = toColor(border.color)](ui::Canvas& canvas, foundation::Rect) {
                    canvas.fillRect(rect, colour);
                });
        }
    };
    // Each shown side is its own rectangle. Left and right are added last, so they cover the
    // corners they share with top and bottom.
    side(borders.top, {x, y, w, static_cast<double>(borders.top.width)});
    side(borders.bottom,
         {x, y + h - borders.bottom.width, w, static_cast<double>(borders.bottom.width)});
    side(borders.left, {x, y, static_cast<double>(borders.left.width), h});
    side(borders.right,
         {x + w - borders.right.width, y, static_cast<double>(borders.right.width), h});
}

void WebDocumentContainer::set_caption(const litehtml::tchar_t* caption) {
    // Only the first caption is kept, with its white space collapsed; later calls leave it.
    if (!caption_) {
        caption_ = collapsedWhiteSpace(caption ? caption : "");
    }
}

void WebDocumentContainer::set_base_url(const litehtml::tchar_t* base_url) {
    // The base resolves against the page's address; an unresolvable one, or an empty one, leaves
    // the page's address as the base.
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
    // The address is resolved against the base in effect when it is clicked.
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
            // Only the first character of the whole text is raised, not that of each word.
            value[0] = value[0].toUpper();
        }
        break;
    default:
        // Other transforms leave the text as it is, with no round trip through QString.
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
    // The page's own sheets come with a base that is not in handedSheets_ and are at depth 1; a
    // sheet handed here has its address as its base, so what it imports is one level deeper.
    const int depth = parent == handedSheets_.end() ? 1 : parent->second + 1;
    const auto found = styleSheets_.find(resolved);
    // An import is refused when it is empty, too deep, not fetched, or already handed, leaving
    // text and baseurl as litehtml gave them. Refusing a repeat also ends cycles: when a imports b
    // and b imports a, a is not handed a second time.
    if (resolved.empty() || depth > kMaxImportDepth || found == styleSheets_.end() ||
        !handedSheets_.emplace(resolved, depth).second) {
        return;
    }
    // The handed sheet's own imports resolve against its address and find it in handedSheets_.
    baseurl = resolved;
    text = found->second;
}

void WebDocumentContainer::set_clip(const litehtml::position& pos,
                                    const litehtml::border_radiuses& bdr_radius, bool, bool) {
    // Clips reach the recorder only between beginDrawing and endDrawing.
    if (recorder_) {
        recorder_->pushClip(toRect(pos), radiusOf(bdr_radius));
    }
}

void WebDocumentContainer::del_clip() {
    if (recorder_) {
        recorder_->popClip();
    }
}

void WebDocumentContainer::get_client_rect(litehtml::position& client) const {
    client = {0, 0, static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
}

std::shared_ptr<litehtml::element>
WebDocumentContainer::create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map&,
                                     const std::shared_ptr<litehtml::document>& doc) {
    // Every element made counts toward this document's total and the shared total, whatever its
    // tag.
    ++elements_;
    ++liveElements_;
    const std::string_view tag(tag_name ? tag_name : "");
    // Table cells get their own element type; every other tag is made by CulledElement with the
    // shared layouts_.
    if (tag == "td" || tag == "th") {
        return std::make_shared<WebTableCell>(doc);
    }
    return CulledElement::create(tag, doc, layouts_);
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
        // Once the shared count reaches the limit, the rest of the text, from this break on, is
        // told only as coarse pieces with their spaces inside them, and each piece counts as one
        // element.
        if (liveElements_ >= kMaxElements) {
            const std::int64_t told = splitInPieces(all.substr(start), kPieceEms, on_word);
            elements_ += told;
            liveElements_ += told;
            return;
        }
        for (std::size_t i = start; i < end;) {
            ++elements_;
            ++liveElements_;
            // Each white-space character is told on its own and counts as an element, so "a  b"
            // gives a word, two spaces and a word.
            if (isSpace(static_cast<unsigned char>(all[i]))) {
                on_space(std::string(1, all[i]).c_str());
                ++i;
                continue;
            }
            std::size_t runEnd = i;
            // A run of non-space bytes up to the break offset is told as one word.
            while (runEnd < end && !isSpace(static_cast<unsigned char>(all[runEnd]))) {
                ++runEnd;
            }
            on_word(std::string(all.substr(i, runEnd - i)).c_str());
            i = runEnd;
        }
        start = end;
    }
}

} // namespace web
