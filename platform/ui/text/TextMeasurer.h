#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/text/Font.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// How a text is broken into lines and placed.
struct TextStyle {
    Font font;
    // Width lines wrap at; 0 = no wrapping (lines break only at '\n').
    double maxWidth = 0;
    // 0 = as many lines as the text needs; otherwise the last line ends in "…" if text is left.
    int numberOfLines = 0;
    // Extra space between lines, and after each character, in points.
    double lineSpacing = 0;
    double kern = 0;
    // Justified lines are laid out as Left.
    TextAlignment alignment = TextAlignment::Left;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// One line as it is drawn: its text at (x, baseline), in points from the layout's top left.
struct TextLine {
    std::string text;  // UTF-8, without the line break, ending in "…" when truncated
    std::size_t start; // byte range of the source text this line shows
    std::size_t length;
    double x;   // left edge after alignment within the layout width
    double top; // top of the line box
    double baseline;
    double width;  // advance width of `text`
    double height; // ascent + descent
    bool truncated;
};

struct TextLayout {
    std::vector<TextLine> lines;
    // Widest line x (line heights + spacing between lines); zero for an empty text.
    foundation::Size size;
};

// The Qt font behind a Font, for code that draws the lines with Qt: weight 400/500/700, no
// hinting. The measurer lays every font out at measuringPixels pixels, with no device (Qt sizes
// fonts bound to a device in whole pixels and drops their letter spacing), and scales the results
// by pixelSize / measuringPixels; drawing the glyphs laid out that way, scaled alike, in the font
// at pixelSize shows exactly what was measured.
struct FontFace {
    // The largest size whose glyphs Qt's font engine keeps: past it, each layout loads every
    // glyph's outline again.
    static constexpr int measuringPixels = 64;
    // The font's family first, then the fallbacks for what it lacks (colour emoji).
    std::vector<std::string> families;
    double pixelSize; // in points, to the nearest 1/64
    int weight;
    double letterSpacing; // in points
    bool italic = false;
};

// Measures and breaks text with Qt's text layout in the Noto Sans CJK font, with emoji from Noto
// Color Emoji; layouts and the lines caret positions are found in are cached.
// Creates an offscreen QGuiApplication if none exists yet, as Qt's font database needs one.
// Made on the main thread; then callable from any thread, one call at a time.
class TextMeasurer {
public:
    // Wrapped text is laid out a piece of about this many bytes at a time.
    static constexpr std::size_t pieceBytes = 2048;

    static TextMeasurer& shared();

    TextLayout layout(const std::string& text, const TextStyle& style);
    foundation::Size size(const std::string& text, const TextStyle& style) {
        return layout(text, style).size;
    }
    // The width size() gives `text` unwrapped in `font`, from widths kept per font: a character
    // whose width needs no neighbour is laid out once, the runs between them once each.
    double advance(const std::string& text, const Font& font);
    // Where the caret goes on one line of `text` laid out unwrapped in `style`: the x of a byte
    // offset, and the offset of the character boundary nearest to an x.
    double caretX(const std::string& text, const TextStyle& style, std::size_t offset);
    std::size_t offsetAtX(const std::string& text, const TextStyle& style, double x);
    // Height of one line of the font (ascent + descent).
    double lineHeight(const Font& font);
    FontFace fontFace(const Font& font, double kern = 0) const;
    // The family the font database resolved "Noto Sans CJK SC" to.
    std::string resolvedFamily();
    // Bytes of text laid out so far, not counting layouts found in the cache.
    std::size_t laidOutBytes() const;
    // The most bytes of wrapped text handed to Qt's line breaking at once since the last call: a
    // long paragraph is handed over a piece at a time.
    std::size_t takeLongestPiece();

    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

private:
    TextMeasurer();
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

} // namespace ui
