#pragma once

#include "bench/PlainLitehtmlContainer.h"

#include <QString>
#include <map>
#include <string>
#include <unordered_map>

namespace bench {

// The plain container as a competent user would make it for Chinese pages: fonts measured
// without hinting in fractional pixels, each word's width kept per font for as long as the
// widths given live (the font's table found once, as litehtml makes the font), and lines broken
// where Qt's line boundaries allow, not only at spaces.
class CachingLitehtmlContainer : public PlainLitehtmlContainer {
public:
    // Word widths by font (QFont::key()), kept across pages.
    using WordWidths = std::map<QString, std::unordered_map<std::string, int>>;

    CachingLitehtmlContainer(int width, int height, WordWidths& widths)
        : PlainLitehtmlContainer(width, height), widths_(widths) {}

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override;

private:
    WordWidths& widths_;
    // Each font's table in widths_.
    std::unordered_map<litehtml::uint_ptr, std::unordered_map<std::string, int>*> fontWidths_;
};

} // namespace bench
