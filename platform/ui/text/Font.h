#pragma once

#include <string>

namespace ui {

enum class FontWeight { Regular, Medium, Bold };

// Horizontal placement of lines of text; Natural is Left for the left-to-right scripts shown here.
enum class TextAlignment { Left, Center, Right, Justified, Natural };

// A font of the system family at a size in points (fractional sizes allowed).
struct Font {
    double pointSize = 17;
    FontWeight weight = FontWeight::Regular;

    static Font systemFont(double size) { return {size, FontWeight::Regular}; }
    static Font boldSystemFont(double size) { return {size, FontWeight::Bold}; }
    friend bool operator==(const Font&, const Font&) = default;
};

} // namespace ui
