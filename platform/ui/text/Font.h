#pragma once

#include <string>

namespace ui {

enum class FontWeight { Regular, Medium, Bold };

// The typeface: the system's (Noto Sans CJK) or its fixed-width cut (Noto Sans Mono CJK); both
// carry Chinese.
enum class FontFamily { System, Monospace };

// Horizontal placement of lines of text; Natural is Left for the left-to-right scripts shown here.
enum class TextAlignment { Left, Center, Right, Justified, Natural };

// A font at a size in points (fractional sizes allowed); italic is slanted by the renderer.
struct Font {
    double pointSize = 17;
    FontWeight weight = FontWeight::Regular;
    FontFamily family = FontFamily::System;
    bool italic = false;

    static Font systemFont(double size) { return {size, FontWeight::Regular}; }
    static Font boldSystemFont(double size) { return {size, FontWeight::Bold}; }
    friend bool operator==(const Font&, const Font&) = default;
};

} // namespace ui
