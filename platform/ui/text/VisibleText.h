#pragma once

#include "platform/ui/text/TextMeasurer.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// The part of a long text that can be seen, so that drawing it lays out that much only, however
// long the text is. Texts up to wholeTextBytes are always taken whole.
class VisibleText {
public:
    static constexpr std::size_t wholeTextBytes = 256;
    // The most of a one-line text taken on one side: a text that still does not fill the width
    // by then is of characters without width (accents, joiners), which could go on for the
    // whole text in one cluster.
    static constexpr std::size_t mostBytes = 4096;

    // The shortest end of a one-line text, starting at a code point, that is at least `width`
    // wide in `style`; the whole text when it is not that wide, at most about mostBytes.
    static std::string_view tail(std::string_view text, const TextStyle& style, double width);
    // The shortest start of a one-line text, ending at a code point, that is at least `width`
    // wide in `style`; the whole text when it is not that wide, at most about mostBytes.
    static std::string_view lead(std::string_view text, const TextStyle& style, double width);
    // The lines of `text` in `style`, whose numberOfLines must limit them, laid out from a start
    // of the text long enough to fill them.
    static TextLayout head(const std::string& text, const TextStyle& style);
    // How many user-perceived characters `text` has, or `limit` when it has at least that many.
    static std::size_t graphemesUpTo(std::string_view text, std::size_t limit);
};

} // namespace ui
