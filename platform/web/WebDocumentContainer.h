#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/text/Font.h"
#include "platform/web/PageSource.h"
#include "platform/web/WebPictures.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <litehtml/litehtml.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace web {

class DrawingRecorder;

// What litehtml asks of the platform for one page: fonts and text from the toolkit's measurer,
// painting on the canvas handed in as the drawing context, style sheets from those fetched for
// the page, pictures through WebPictures, words split where lines may break.
//
// Made and given its sheets on the main thread; litehtml may then parse and lay out with it on
// the web worker while the main thread takes in pictures. Shared, so that the pictures it asks
// for while on the worker reach it only while it lives.
class WebDocumentContainer final : public litehtml::document_container,
                                   public std::enable_shared_from_this<WebDocumentContainer> {
public:
    // Levels of @import followed from a sheet the page names, which is the first.
    static constexpr int kMaxImportDepth = 16;
    // Sheets fetched for one page, imported ones included.
    static constexpr std::size_t kMaxStyleSheets = 256;
    // Elements the live pages are made of at once, pages left while they are still laid out
    // included: past it, a page's text is handed to litehtml in pieces of about kPieceEms
    // instead of a word or a character an element.
    static constexpr std::int64_t kMaxElements = PageSource::kMaxElements;
    // A piece is about as wide as these many Chinese characters, or twice as many letters.
    static constexpr double kPieceEms = 16;

    WebDocumentContainer();
    // Gives its elements back to the budget.
    ~WebDocumentContainer();
    // The elements the live pages are made of.
    static std::int64_t liveElements() { return liveElements_; }
    // Gives the elements of the document made with it back to the budget, once it is freed;
    // answers how many they were.
    std::int64_t documentFreed();

    // The page's address, against which its links, sheets and pictures resolve.
    void setPageUrl(const std::string& url);
    // An address resolved against the page's base; empty when it cannot be resolved.
    std::string resolve(const std::string& href, const std::string& base = {}) const;
    void setViewportSize(foundation::Size size) { viewport_ = size; }

    // Sheets by address, empty text for one that could not be had. A document is given each
    // sheet once, at most kMaxImportDepth imports deep: an import cycle is left out.
    void addStyleSheet(const std::string& url, std::string text);
    // The work under way with this container is no longer wanted: text is no longer measured
    // or split, nor drawing recorded, so that litehtml ends soon. Callable from any thread.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    // The page's first <title>, its white space trimmed and collapsed; empty when it has none.
    std::string caption() const { return caption_.value_or(""); }

    // The document was laid out again: its elements find anew where they draw.
    void newLayout() { ++layouts_; }
    // The document draws into the recorder, its hdc, between these: the clips it sets go there,
    // and the recording keeps this container, which its calls draw pictures from.
    void beginDrawing(DrawingRecorder& recorder);
    void endDrawing();

    // Told each link tapped, resolved.
    std::function<void(const std::string& url)> onAnchorClick;
    // Told when a picture arrived and the page should be laid out again.
    std::function<void()> onImageLoaded;
    // Told when a picture was decoded at the size it is drawn and the page should be drawn again.
    std::function<void()> onImageDecoded;

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc,
              const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                  bool valid_x, bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element>
    create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
                   const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override;

private:
    struct WebFont {
        ui::Font font;
        unsigned decoration;
        int ascent;
        int height;
        // Widths of the words measured in this font: a page repeats its words.
        std::unordered_map<std::string, int> widths = {};
    };

    std::string pageUrl_;
    std::string baseUrl_;
    foundation::Size viewport_;
    // Set by the first <title> the page's documents meet.
    std::optional<std::string> caption_;
    std::map<std::string, std::string> styleSheets_;
    // The sheets handed to the document, by the depth of @import they were handed at.
    std::map<std::string, int> handedSheets_;
    std::atomic<bool> cancelled_ = false;
    WebPictures pictures_;
    std::vector<std::unique_ptr<WebFont>> fonts_;
    DrawingRecorder* recorder_ = nullptr;
    // The layouts of the document, which its elements know theirs by, from one: an element has
    // found nothing for none.
    std::uint64_t layouts_ = 1;
    // The elements made for this page, counted in liveElements_.
    std::int64_t elements_ = 0;
    static inline std::atomic<std::int64_t> liveElements_ = 0;
};

} // namespace web
